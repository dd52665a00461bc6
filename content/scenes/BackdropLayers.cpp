#include "content/scenes/BackdropLayers.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/terrain/BackdropChoice.h"
#include "game/terrain/ParallaxLayer.h"

namespace {

using engine::Color;
using engine::Vec3;

// The strip the camera can see at its widest zoom and farthest pan, and the foot of the
// layers (the ground hides everything below about 14 m).
constexpr float HalfWidth = 130.0f;
constexpr float Foot = 4.0f;

/// One layer's place: depth, how far it drifts with the camera, how much of it shows
/// against the sky, and its height band.
struct Depth {
  float z, follow, opacity, low, high;
};
constexpr std::array<Depth, 3> Depths = {{
    {205.0f, 0.75f, 0.38f, 18.0f, 26.0f},  // far: tallest, palest
    {165.0f, 0.55f, 0.62f, 16.5f, 22.5f},
    {130.0f, 0.3f, 0.9f, 15.0f, 19.5f},  // near: low and solid
}};

/// Its own generator, so the backdrop is the same on every visit and draws nothing from the game's.
class Hash {
 public:
  explicit Hash(std::uint32_t seed) : _s(seed * 2654435761u + 1u) {}
  float Next() {
    _s ^= _s << 13;
    _s ^= _s >> 17;
    _s ^= _s << 5;
    return static_cast<float>(_s) / 4294967296.0f;
  }
  float Between(float a, float b) { return a + (b - a) * Next(); }

 private:
  std::uint32_t _s;
};

/// Colours of the hills and the towers by city template: Downtown, Desert Town, Valley
/// City, Snowy Town, Moon Base, Suburb, Industrial Port, Harbour.
Color HillColour(int city) {
  static const Color colours[] = {Color(0.33f, 0.47f, 0.4f),  Color(0.7f, 0.52f, 0.34f), Color(0.3f, 0.5f, 0.33f),
                                  Color(0.82f, 0.87f, 0.93f), Color(0.46f, 0.46f, 0.5f), Color(0.36f, 0.52f, 0.35f),
                                  Color(0.4f, 0.42f, 0.43f),  Color(0.32f, 0.46f, 0.48f)};
  return colours[static_cast<size_t>(((city % 8) + 8) % 8)];
}
Color TowerColour(int city) {
  if (city == 1) return Color(0.62f, 0.52f, 0.43f);
  if (city == 4) return Color(0.52f, 0.53f, 0.58f);
  return Color(0.32f, 0.38f, 0.48f);
}

/// A filled silhouette: for each outline point (x, top) a column from the foot up, the
/// foot faded to `mist` of the layer's opacity.
std::shared_ptr<engine::Mesh> Silhouette(const std::vector<engine::Vec2>& outline, const Color& colour, float mist) {
  auto mesh = std::make_shared<engine::Mesh>();
  Color foot = colour;
  foot.a *= mist;
  for (const engine::Vec2& p : outline) {
    mesh->vertices.push_back({p.x, Foot, 0.0f});
    mesh->vertices.push_back({p.x, p.y, 0.0f});
    mesh->colors.push_back(foot);
    mesh->colors.push_back(colour);
  }
  auto& tris = mesh->Triangles();
  for (std::uint32_t i = 0; i + 1 < outline.size(); ++i) {
    const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
    tris.insert(tris.end(), {a, b, d, a, d, c});
  }
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

std::vector<engine::Vec2> HillOutline(const Depth& depth, Hash& hash) {
  // Three swells of different lengths; the far range is longer and higher.
  const float p1 = hash.Between(0.0f, 6.3f), p2 = hash.Between(0.0f, 6.3f), p3 = hash.Between(0.0f, 6.3f);
  const float l1 = hash.Between(55.0f, 80.0f), l2 = hash.Between(22.0f, 34.0f), l3 = hash.Between(9.0f, 13.0f);
  std::vector<engine::Vec2> out;
  for (float x = -HalfWidth; x <= HalfWidth + 0.01f; x += 1.5f) {
    const float wave = 0.5f + 0.28f * std::sin(x / l1 * engine::Pi * 2.0f + p1) + 0.15f * std::sin(x / l2 * engine::Pi * 2.0f + p2) +
                       0.07f * std::sin(x / l3 * engine::Pi * 2.0f + p3);
    out.push_back({x, depth.low + (depth.high - depth.low) * wave});
  }
  return out;
}

std::vector<engine::Vec2> SkylineOutline(const Depth& depth, Hash& hash) {
  std::vector<engine::Vec2> out;
  float x = -HalfWidth;
  float ground = depth.low - 1.5f;
  out.push_back({x, ground});
  while (x < HalfWidth) {
    const float gap = hash.Next() < 0.35f ? hash.Between(0.5f, 2.5f) : 0.0f;
    if (gap > 0.0f) {
      out.push_back({x, ground});
      x += gap;
      out.push_back({x, ground});
    }
    const float width = hash.Between(2.5f, 7.0f);
    const float top = depth.low + (depth.high - depth.low) * std::pow(hash.Next(), 1.6f);
    out.push_back({x, top});
    if (hash.Next() < 0.3f) {
      // A stepped crown: a narrower top storey.
      const float step = width * hash.Between(0.25f, 0.35f);
      out.push_back({x + step, top});
      out.push_back({x + step, top + hash.Between(0.8f, 1.8f)});
      out.push_back({x + width - step, top + hash.Between(0.8f, 1.8f)});
      out.push_back({x + width - step, top});
    } else if (hash.Next() < 0.25f) {
      // A mast.
      const float mid = x + width * 0.5f;
      out.push_back({mid - 0.2f, top});
      out.push_back({mid - 0.2f, top + hash.Between(1.5f, 3.0f)});
      out.push_back({mid + 0.2f, top + 1.2f});
      out.push_back({mid + 0.2f, top});
    }
    x += width;
    out.push_back({x, top});
  }
  out.push_back({x, ground});
  // Columns need rising x: vertical edges are pairs of points at one x, which the strip
  // joins as zero-width quads.
  return out;
}

engine::GameObject& Layer(engine::Scene& scene, engine::Transform& parent, const std::string& name, const Depth& depth,
                          std::shared_ptr<engine::Mesh> mesh, int order) {
  engine::GameObject& go = scene.CreateObject(name, &parent);
  go.transform().SetPosition({0.0f, 0.0f, depth.z});
  auto material = std::make_shared<engine::Material>("Transparent");
  material->name = name;
  material->SetFloat("_Opacity", depth.opacity);
  auto& renderer = go.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.SetSharedMaterial(material);
  renderer.sortingOrder = order;
  go.AddComponent<ParallaxLayer>()._follow = depth.follow;
  return go;
}

}  // namespace

BackdropChoice& AddBackdropLayers(engine::Scene& scene, int city) {
  engine::GameObject& root = scene.CreateObject("Backdrop");
  auto& choice = root.AddComponent<BackdropChoice>();
  // Choice 0: nothing in front of the sky.
  choice._choices.emplace_back(&scene.CreateObject("OpenSky", &root.transform()));

  engine::GameObject& hills = scene.CreateObject("Hills", &root.transform());
  engine::GameObject& skyline = scene.CreateObject("Skyline", &root.transform());
  for (size_t i = 0; i < Depths.size(); ++i) {
    const Depth& depth = Depths[i];
    // Each layer its own shape, and a little darker the nearer it stands.
    Hash hash(static_cast<std::uint32_t>(city * 16 + static_cast<int>(i) + 1));
    const float shade = 1.0f - 0.12f * static_cast<float>(i);
    Color hill = HillColour(city) * shade;
    hill.a = 1.0f;
    Color tower = TowerColour(city) * shade;
    tower.a = 1.0f;
    // Far layers draw first (lower order), so the nearer ones cover them.
    const int order = -100 + static_cast<int>(i);
    Layer(scene, hills.transform(), "Hills" + std::to_string(i), depth, Silhouette(HillOutline(depth, hash), hill, 0.55f), order);
    Layer(scene, skyline.transform(), "Skyline" + std::to_string(i), depth,
          Silhouette(SkylineOutline(depth, hash), tower, 0.5f), order);
  }
  choice._choices.emplace_back(&hills);
  choice._choices.emplace_back(&skyline);
  return choice;
}
