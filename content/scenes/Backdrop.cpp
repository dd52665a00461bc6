#include "content/scenes/Backdrop.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Color;
using engine::Vec3;

/// A box whose top has its own colour; each face has its own corners so colours stay crisp.
std::shared_ptr<engine::Mesh> BoxMesh(const Vec3& size, const Color& top, const Color& side) {
  auto m = std::make_shared<engine::Mesh>();
  const Vec3 h = size * 0.5f;
  struct Face {
    Vec3 n, u, v;
  };
  const Face faces[6] = {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
                         {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                         {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  for (const Face& f : faces) {
    const auto base = static_cast<std::uint32_t>(m->vertices.size());
    const Color c = f.n.y > 0.5f ? top : (f.n.y < -0.5f ? side * 0.6f : side);
    for (int i = 0; i < 4; ++i) {
      const float su = (i == 1 || i == 2) ? 1.0f : -1.0f, sv = (i >= 2) ? 1.0f : -1.0f;
      m->vertices.push_back((f.n + f.u * su + f.v * sv) * h);
      m->colors.push_back(c.WithAlpha(1.0f));
    }
    m->Triangles().insert(m->Triangles().end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  m->RecalculateBounds();
  return m;
}

/// The upper half of a sphere, seen from inside.
std::shared_ptr<engine::Mesh> DomeMesh(float radius, int slices, int stacks) {
  auto m = std::make_shared<engine::Mesh>();
  for (int s = 0; s <= stacks; ++s) {
    const float phi = static_cast<float>(s) / static_cast<float>(stacks) * engine::Pi * 0.5f;
    for (int i = 0; i <= slices; ++i) {
      const float theta = static_cast<float>(i) / static_cast<float>(slices) * engine::Pi * 2.0f;
      m->vertices.push_back(Vec3{std::cos(theta) * std::cos(phi), std::sin(phi), std::sin(theta) * std::cos(phi)} * radius);
      m->colors.push_back(Color::White());
    }
  }
  const auto row = static_cast<std::uint32_t>(slices + 1);
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(stacks); ++s)
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(slices); ++i) {
      const std::uint32_t a = s * row + i, b = a + 1, c = a + row, d = c + 1;
      m->Triangles().insert(m->Triangles().end(), {a, c, b, b, c, d});
    }
  m->RecalculateBounds();
  return m;
}

void MeshObject(engine::Scene& scene, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                std::shared_ptr<engine::Material> material, const Vec3& position) {
  engine::GameObject& o = scene.CreateObject(name);
  o.transform().SetPosition(position);
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.SetSharedMaterial(std::move(material));
}

}  // namespace

void BuildBackdrop(engine::Scene& scene, bool skyline) {
  engine::RenderSettings::SetAmbientLight(Color(0.5f, 0.54f, 0.62f));

  engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform().SetPosition({0.0f, 12.0f, -58.0f});
  cameraObject.transform().SetEulerAngles({3.0f, 0.0f, 0.0f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 40.0f;
  camera.farClipPlane = 900.0f;
  camera.backgroundColor = Color(0.78f, 0.88f, 0.97f);

  engine::GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
  auto& light = sun.AddComponent<engine::Light>();
  light.color = Color(1.0f, 0.95f, 0.86f);
  light.intensity = 1.0f;

  auto sky = std::make_shared<engine::Material>("Sky");
  sky->SetColor("_Color1", Color(0.86f, 0.93f, 0.98f));
  sky->SetColor("_Color2", Color(0.3f, 0.55f, 0.9f));
  sky->SetFloat("_Cloud_Density", 0.4f);
  MeshObject(scene, "Sky", DomeMesh(600.0f, 48, 16), sky, {0.0f, -30.0f, 0.0f});

  auto lit = std::make_shared<engine::Material>("Lit");
  MeshObject(scene, "Ground", BoxMesh({220.0f, 10.0f, 30.0f}, Color(0.45f, 0.7f, 0.32f), Color(0.52f, 0.38f, 0.25f)), lit,
             {0.0f, -5.0f, 5.0f});
  if (!skyline) return;

  // A street of blocks in the city's colours, tall ones in the middle.
  const Color walls[] = {Color::FromHex(0xE8C07A), Color::FromHex(0xD9776A), Color::FromHex(0x8DB6D9),
                         Color::FromHex(0xF2E3C6), Color::FromHex(0xA3C48B), Color::FromHex(0xC9A0D9)};
  for (int i = 0; i < 11; ++i) {
    const float x = -30.0f + 6.0f * static_cast<float>(i);
    const float height = 4.0f + 8.0f * std::exp(-std::pow((x - 2.0f) / 16.0f, 2.0f)) + static_cast<float>((i * 7) % 4);
    const Color wall = walls[i % 6];
    MeshObject(scene, "Block " + std::to_string(i), BoxMesh({4.6f, height, 5.0f}, Color::FromHex(0x6E6A66), wall), lit,
               {x, height * 0.5f, 8.0f});
  }
}
