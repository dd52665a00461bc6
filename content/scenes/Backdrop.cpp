#include "content/scenes/Backdrop.h"

#include "content/art/MeshShapes.h"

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
using MeshShapes::BoxMesh;
using MeshShapes::DomeMesh;
using MeshShapes::MeshObject;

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
