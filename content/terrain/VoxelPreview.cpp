#include "content/terrain/VoxelPreview.h"

#include <memory>
#include <string>

#include "content/weapons/WeaponBuild.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptArguments.h"
#include "engine/base/Color.h"
#include "engine/base/Mesh.h"
#include "engine/base/RunStats.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Layers.h"
#include "game/terrain/VoxelTerrain.h"
#include "game/terrain/VoxelWater.h"

namespace {

using engine::Color;
using engine::Vec3;

/// Paints the slab's display from its shades: the red of each front vertex runs from deep
/// rock (0) to topsoil (1); the extruded back vertices (alpha 0) are the cut earth of the
/// walls. The collider keeps the slab's own mesh.
class VoxelPaint final : public engine::Behaviour {
 public:
  Color deep{0.28f, 0.21f, 0.16f}, top{0.55f, 0.4f, 0.25f}, grass{0.4f, 0.64f, 0.28f}, wall{0.36f, 0.27f, 0.19f};
  engine::Ref<VoxelTerrain> terrain;
  engine::Ref<engine::MeshRenderer> display;

  void LateUpdate() override {
    VoxelTerrain* t = terrain.Get();
    engine::MeshRenderer* r = display.Get();
    if (!t || !r || !t->CurrentMesh()) return;
    const engine::Mesh& src = *t->CurrentMesh();
    if (src.Version() == _painted) return;
    _painted = src.Version();
    if (!_mesh) _mesh = std::make_shared<engine::Mesh>();
    _mesh->Clear();
    _mesh->vertices = src.vertices;
    _mesh->Triangles(0) = src.Triangles(0);
    _mesh->colors.resize(src.colors.size());
    for (size_t i = 0; i < src.colors.size(); ++i) {
      const Color& c = src.colors[i];
      // Grass on the untouched surface, soil darkening with depth below it.
      const float shade = c.r;
      _mesh->colors[i] = c.a <= 0.0f ? wall : (shade >= 0.999f ? grass : Color::Lerp(deep, top, shade));
    }
    _mesh->RecalculateBounds();
    _mesh->MarkChanged();
    r->mesh = _mesh;
    engine::RunStats::Set("voxel_vertices", static_cast<double>(src.vertices.size()));
    engine::RunStats::Add("voxel_rebuilds", 1.0);
  }

 private:
  std::shared_ptr<engine::Mesh> _mesh;
  std::uint64_t _painted = 0;
};

void BuildVoxelPreview(engine::Scene& scene) {
  engine::RenderSettings::SetAmbientLight(Color(0.5f, 0.54f, 0.62f));
  engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform().SetPosition({0.0f, 0.0f, -60.0f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 13.0f;
  camera.farClipPlane = 1000.0f;
  camera.backgroundColor = Color(0.74f, 0.86f, 0.97f);
  engine::GameObject& sun = scene.CreateObject("Main Light");
  sun.transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
  sun.AddComponent<engine::Light>().intensity = 1.0f;

  // The slab: 64 x 24 cells of one unit, its surface at grid height 7.5 (local -4.5).
  engine::GameObject& slab = scene.CreateObject("VoxelTerrain");
  slab.SetLayer(Layers::Ground);
  slab.AddComponent<engine::MeshCollider>();
  // No renderer of its own: the painted copy below is what is drawn.
  auto& terrain = slab.AddComponent<VoxelTerrain>();
  terrain.dimensions = {64, 24, 1};
  terrain.Setup();
  engine::GameObject& look = scene.CreateObject("VoxelTerrainDisplay", &slab.transform());
  auto& display = look.AddComponent<engine::MeshRenderer>();
  display.SetSharedMaterial(WeaponBuild::Lit());
  auto& paint = look.AddComponent<VoxelPaint>();
  paint.terrain = &terrain;
  paint.display = &display;

  // A pond of voxel water set into the ground on the left, its top at the surface.
  engine::GameObject& pond = scene.CreateObject("VoxelWater");
  pond.transform().SetPosition({-26.0f, -17.0f, -0.5f});
  auto& pondRenderer = pond.AddComponent<engine::MeshRenderer>();
  auto water = std::make_shared<engine::Material>("Water");
  water->SetColor("_Color", Color(0.3f, 0.62f, 0.92f, 0.8f));
  pondRenderer.SetSharedMaterial(water);
  pond.AddComponent<VoxelWater>();

  // Crates to fall into what is dug and rest on what is built.
  const Color crateColours[] = {Color(0.78f, 0.55f, 0.3f), Color(0.62f, 0.42f, 0.24f), Color(0.85f, 0.66f, 0.38f)};
  for (int i = 0; i < 6; ++i) {
    engine::GameObject& crate = scene.CreateObject("Crate");
    crate.transform().SetPosition({-15.0f + 6.0f * static_cast<float>(i), 2.0f + static_cast<float>(i % 2), 2.0f});
    auto& r = crate.AddComponent<engine::MeshRenderer>();
    r.mesh = WeaponBuild::FacetedBall(0.7f, 4, 2, crateColours[i % 3], crateColours[(i + 1) % 3]);
    r.SetSharedMaterial(WeaponBuild::Lit());
    crate.AddComponent<engine::BoxCollider>().SetSize(Vec3{1.0f});
    crate.AddComponent<engine::Rigidbody>().SetMass(1.0f);
  }
}

/// `rightbutton down|up X Y`: pointer button 1 at a screen point (fractions), as the
/// mouse's right button builds the voxel slab up.
std::string RightButtonCommand(const engine::ScriptEvent& e) {
  engine::ScriptArguments a(e, "down or up, X Y as screen fractions");
  const std::string state = a.Word("down or up");
  const float x = a.Number("X", 0.0f, 1.0f), y = a.Number("Y", 0.0f, 1.0f);
  if (!a.Done()) return a.Error();
  if (state != "down" && state != "up") return "rightbutton: say down or up, not '" + state + "'";
  engine::Input::Writer::PointerMoved({x * static_cast<float>(engine::Device::ScreenWidth()),
                                       y * static_cast<float>(engine::Device::ScreenHeight())});
  engine::Input::Writer::MouseButton(1, state == "down");
  return {};
}

}  // namespace

void RegisterVoxelPreview() {
  engine::SceneManager::Register("VoxelPreview", BuildVoxelPreview);
  engine::ScriptCommands::Register("rightbutton", RightButtonCommand);
}
