/*
 * Builds a rocket standing on a low pad and hangs both under a city object. The pad is a collider
 * on the ground layer, while the rocket also gets a rigidbody and RocketBuilding. The two share
 * one material, and their heights come from the constants below, so meshes, colliders and
 * positions stay in step.
 */
#include "content/city/RocketPad.h"

#include <memory>

#include "content/art/MeshShapes.h"
#include "content/city/CityMeshes.h"
#include "engine/base/Color.h"
#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/airdefence/RocketBuilding.h"
#include "game/core/Layers.h"

namespace {

using engine::Color;
using engine::Vec3;

constexpr float PadHeight = 0.4f;
constexpr Vec3 RocketSize{0.9f, 4.6f, 0.9f};

std::shared_ptr<engine::Material> Lit() {
  static auto m = std::make_shared<engine::Material>("Lit");
  return m;
}

/// A white rocket standing on its fins: a striped body, a red nose and three red fins.
std::shared_ptr<engine::Mesh> RocketMesh() {
  // Parts are placed around the rocket's middle as fractions of its height, so the foot lies at
  // -2.3 and the nose tip at +2.3. The red band ends at 0.26 h, where the 0.24 h nose begins.
  auto m = std::make_shared<engine::Mesh>();
  const Color white = Color::FromHex(0xEEF1F4), grey = Color::FromHex(0xA9B2BC), red = Color::FromHex(0xD7263D);
  const float h = RocketSize.y;
  MeshShapes::AddBox(*m, {0.0f, -h * 0.12f, 0.0f}, {0.8f, h * 0.62f, 0.8f}, white, white);
  MeshShapes::AddBox(*m, {0.0f, h * 0.22f, 0.0f}, {0.84f, h * 0.08f, 0.84f}, red, red);
  MeshShapes::AddBox(*m, {0.0f, h * 0.08f, -0.42f}, {0.3f, 0.3f, 0.04f}, Color::FromHex(0x7FDBFF), grey);
  MeshShapes::AddBox(*m, {0.0f, -h * 0.45f, 0.0f}, {0.55f, h * 0.1f, 0.55f}, grey, grey);
  MeshShapes::AddPyramid(*m, {0.0f, h * 0.26f, 0.0f}, 0.84f, h * 0.24f, red);
  for (float side : {-1.0f, 1.0f}) MeshShapes::AddBox(*m, {side * 0.6f, -h * 0.38f, 0.0f}, {0.45f, h * 0.22f, 0.12f}, red, red);
  MeshShapes::AddBox(*m, {0.0f, -h * 0.38f, -0.55f}, {0.12f, h * 0.22f, 0.4f}, red, red);
  return CityMeshes::Finish(m);
}

}  // namespace

void AddRocketLaunchPad(engine::Scene& store, engine::GameObject& city, const Vec3& at) {
  engine::GameObject& pad = store.CreateObject("LaunchPad", &city.transform());
  pad.transform().SetLocalPosition(at + Vec3{0.0f, PadHeight * 0.5f, 0.0f});
  auto& padMesh = pad.AddComponent<engine::MeshRenderer>();
  padMesh.mesh = MeshShapes::BoxMesh({2.6f, PadHeight, 2.2f}, Color::FromHex(0x6F6F74), Color::FromHex(0x4E4E52));
  padMesh.SetSharedMaterial(Lit());
  pad.SetLayer(Layers::Ground);  // stands as ground: weapons that swallow loose things leave it alone
  pad.AddComponent<engine::BoxCollider>().SetSize({2.6f, PadHeight, 2.2f});

  engine::GameObject& rocket = store.CreateObject("Rocket", &city.transform());
  // Lifted by the pad and half the rocket's height: 0.4 + 2.3 + 0.01 = 2.71 above `at`. The extra
  // 0.01 keeps the foot clear of the pad, so the two colliders don't start out overlapping.
  rocket.transform().SetLocalPosition(at + Vec3{0.0f, PadHeight + RocketSize.y * 0.5f + 0.01f, 0.0f});
  auto& mesh = rocket.AddComponent<engine::MeshRenderer>();
  mesh.mesh = RocketMesh();
  mesh.SetSharedMaterial(Lit());
  rocket.AddComponent<engine::BoxCollider>().SetSize(RocketSize);
  rocket.AddComponent<engine::Rigidbody>().SetMass(8.0f);
  rocket.AddComponent<RocketBuilding>();
}
