/*
 * Builds a small showcase street with solid props, water, particles and a trail, all from code.
 * BuildDemo sets up the view first, then passes one lit material to the helpers for the solid
 * props, while the pond and the sparks make their own. Positions are plain numbers that depend on
 * each other across helpers: the pond fits a gap left by the blocks, and the smoke sits on one of
 * their roofs. After the build, only the two small behaviours here move objects, both driven by
 * the game time.
 */
#include "content/scenes/DemoScene.h"
#include "content/scenes/Backdrop.h"

#include "content/art/MeshShapes.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Mesh.h"
#include "engine/base/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::Color;
using engine::Vec3;
using MeshShapes::AddBox;
using MeshShapes::AddPyramid;
using MeshShapes::BoxMesh;
using MeshShapes::MeshObject;

/// Turns its object about the vertical axis and bobs it up and down.
class DemoSpinner final : public engine::Behaviour {
 public:
  float degreesPerSecond = 45.0f;
  float bobHeight = 0.25f;

  void Fields(engine::FieldVisitor& v) override {
    v("degreesPerSecond", degreesPerSecond);
    v("bobHeight", bobHeight);
  }
  // The height at start is the middle of the bob, so the object must be placed before Start runs.
  void Start() override { _baseY = transform().Position().y; }
  void Update() override {
    transform().Rotate(Vec3{0, 1, 0}, degreesPerSecond * engine::Time::DeltaTime(), engine::Space::World);
    Vec3 p = transform().Position();
    // Worked out from the stored base rather than added to the current height, so the bob can't
    // drift. A crate at 1.4 swings between 1.15 and 1.65, once in about 3.1 seconds.
    p.y = _baseY + bobHeight * std::sin(engine::Time::GameTime() * 2.0f);
    transform().SetPosition(p);
  }

 private:
  float _baseY = 0.0f;
};

/// Flies its object round a circle, so that its trail draws a ribbon.
class DemoOrbiter final : public engine::Behaviour {
 public:
  Vec3 centre{0.0f};
  float orbitRadius = 3.0f;
  float speed = 1.5f;

  void Fields(engine::FieldVisitor& v) override {
    v("centre", centre);
    v("orbitRadius", orbitRadius);
    v("speed", speed);
  }
  void Update() override {
    const float a = engine::Time::GameTime() * speed;
    // The position follows from the time alone, so whatever position the object had before is
    // overwritten. Height runs at twice the angle, giving two rises and two dips of 0.6 per turn;
    // at speed 1.5 a turn takes about 4.2 seconds.
    transform().SetPosition(centre + Vec3{std::cos(a) * orbitRadius, std::sin(a * 2.0f) * 0.6f, std::sin(a) * orbitRadius});
  }
};

// The tree's foot is at y = 0, so it can be placed straight on the ground. Each part starts below
// the top of the one under it (trunk to 1.2, lower crown from 1.0, upper crown from 2.0), which
// leaves no gaps at any scale.
std::shared_ptr<engine::Mesh> TreeMesh(float scale) {
  auto m = std::make_shared<engine::Mesh>();
  AddBox(*m, Vec3{0, 0.6f, 0} * scale, Vec3{0.35f, 1.2f, 0.35f} * scale, Color::FromHex(0x6B4A2F), Color::FromHex(0x6B4A2F));
  AddPyramid(*m, Vec3{0, 1.0f, 0} * scale, 1.8f * scale, 1.6f * scale, Color::FromHex(0x3F8A3A));
  AddPyramid(*m, Vec3{0, 2.0f, 0} * scale, 1.4f * scale, 1.4f * scale, Color::FromHex(0x4C9E44));
  m->RecalculateBounds();
  return m;
}

/// The sky dome, sun and clouds, and the camera looking down the street.
void AddDemoBackdrop(engine::Scene& scene) {
  // Fields not set here, such as skyLow, keep the defaults of BackdropLook.
  BackdropLook look;
  look.cameraPosition = {0.0f, 6.0f, -26.0f};
  look.cameraPitch = 7.0f;
  look.background = Color(0.86f, 0.93f, 0.98f);
  look.ambient = Color(0.46f, 0.5f, 0.58f);
  look.sunPitch = 48.0f;
  look.sunYaw = 35.0f;
  look.sunIntensity = 0.95f;
  look.skyHigh = Color(0.27f, 0.53f, 0.88f);
  look.cloudDensity = 0.45f;
  BuildBackdrop(scene, look);
}

/// The ground the street stands on, the far fields and the road.
void AddGround(engine::Scene& scene, const std::shared_ptr<engine::Material>& lit) {
  // The box is 8 high and centred at -4, so its top is y = 0, the level the other props are placed
  // from. The fields top out at -0.2 and the road at 0.07, which keeps overlapping surfaces from
  // lying in one plane.
  MeshObject(scene, "Ground", BoxMesh({160.0f, 8.0f, 80.0f}, Color(0.45f, 0.7f, 0.32f), Color(0.5f, 0.37f, 0.24f)), lit,
             {0.0f, -4.0f, 8.0f});
  MeshObject(scene, "Fields", BoxMesh({1000.0f, 1.0f, 700.0f}, Color(0.4f, 0.62f, 0.33f), Color(0.4f, 0.62f, 0.33f)), lit,
             {0.0f, -0.7f, 380.0f});
  MeshObject(scene, "Road", BoxMesh({90.0f, 0.1f, 3.0f}, Color(0.33f, 0.33f, 0.36f), Color(0.3f, 0.3f, 0.32f)), lit,
             {0.0f, 0.02f, -2.0f});
}

/// A short street of blocks, one colour per block.
void AddStreet(engine::Scene& scene, const std::shared_ptr<engine::Material>& lit) {
  const Color walls[] = {Color::FromHex(0xE8C07A), Color::FromHex(0xD9776A), Color::FromHex(0x8DB6D9),
                         Color::FromHex(0xF2E3C6), Color::FromHex(0xA3C48B)};
  const float heights[] = {6.0f, 9.0f, 4.5f, 7.5f, 5.0f};
  for (int i = 0; i < 5; ++i) {
    const float h = heights[i];
    auto mesh = BoxMesh({3.6f, h, 3.6f}, Color::FromHex(0x6E6A66), walls[i]);
    // Half the height as y puts each foot on the ground. Blocks stand 4.4 apart, and those after
    // the third move 4 further right: x is -11, -6.6, -2.2, 6.2 and 10.6. That leaves the space
    // from -0.4 to 4.4 open for the pond.
    MeshObject(scene, "Block " + std::to_string(i), mesh, lit, {-11.0f + 4.4f * static_cast<float>(i) + (i > 2 ? 4.0f : 0.0f), h * 0.5f, 4.0f});
  }
}

/// Trees behind the street.
void AddTrees(engine::Scene& scene, const std::shared_ptr<engine::Material>& lit) {
  for (int i = 0; i < 9; ++i) {
    const float x = -26.0f + 6.5f * static_cast<float>(i) + (i % 2 ? 1.3f : 0.0f);
    // The remainder cycles through 0, 1 and 2, giving scales 1.4, 1.75 and 2.1. The depth below
    // cycles through four values instead, so no two of the nine trees share both size and depth.
    // The layout is the same on every run.
    const float scale = 1.4f + 0.35f * static_cast<float>((i * 7) % 3);
    MeshObject(scene, "Tree " + std::to_string(i), TreeMesh(scale), lit, {x, 0.0f, 11.0f + static_cast<float>((i * 5) % 4)});
  }
}

/// Two spinning crates in front.
void AddCrates(engine::Scene& scene, const std::shared_ptr<engine::Material>& lit) {
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& crate =
        MeshObject(scene, "Crate " + std::to_string(i), BoxMesh({1.4f, 1.4f, 1.4f}, Color::FromHex(0xF4A640), Color::FromHex(0xC7702E)),
                   lit, {-4.0f + 8.0f * static_cast<float>(i), 1.4f, -4.5f});
    auto& spin = crate.AddComponent<DemoSpinner>();
    spin.degreesPerSecond = 40.0f + 25.0f * static_cast<float>(i);
  }
}

/// A pond in the gap between the blocks.
void AddPond(engine::Scene& scene) {
  auto water = std::make_shared<engine::Material>("Water");
  water->SetFloat("_Flow", 0.6f);
  auto pondMesh = BoxMesh({4.0f, 0.3f, 6.0f}, Color(1.0f, 0.0f, 1.0f), Color(1.0f, 0.0f, 1.0f));
  // Spans x from 0.2 to 4.2, just inside the gap in the street; moving the blocks means moving
  // this too.
  MeshObject(scene, "Pond", pondMesh, water, {2.2f, 0.05f, 3.0f});
}

/// Smoke rising from the tall block.
void AddSmoke(engine::Scene& scene) {
  engine::GameObject& smoke = scene.CreateObject("Smoke");
  // Just above the roof of block 2, which stands at the same x and z and is 4.5 high.
  smoke.transform().SetPosition({-2.2f, 4.6f, 4.0f});
  // Pitching by -90 turns the emitter's forward axis upwards, so the cone of smoke rises.
  smoke.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
  auto& ps = smoke.AddComponent<engine::ParticleSystem>();
  ps.rateOverTime = 24.0f;
  ps.startLifetime = {2.5f, 3.5f};
  ps.startSpeed = {1.2f, 2.0f};
  ps.startSize = {1.0f, 1.6f};
  ps.startColor = {Color(0.62f, 0.62f, 0.65f, 0.85f), Color(0.4f, 0.4f, 0.43f, 0.85f)};
  ps.angle = 12.0f;
  ps.radius = 0.4f;
  ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  ps.sizeOverLifetimeEnabled = true;
  ps.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.6f, 1.0f, 2.4f);
  ps.colorOverLifetimeEnabled = true;
  // Alpha climbs from 0 to full in the first 12% of a puff's life and then falls back to 0, so
  // puffs neither pop in nor vanish suddenly while they grow.
  ps.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{0.0f, 0.0f}, {1.0f, 0.12f}, {0.0f, 1.0f}});
  ps.startRotation = {0.0f, 360.0f};
}

/// A looping burst of sparks.
void AddSparks(engine::Scene& scene) {
  engine::GameObject& sparks = scene.CreateObject("Sparks");
  sparks.transform().SetPosition({6.5f, 3.0f, -2.0f});
  auto& burst = sparks.AddComponent<engine::ParticleSystem>();
  burst.duration = 1.5f;
  // With no steady rate, the burst below is the only source of sparks.
  burst.rateOverTime = 0.0f;
  burst.bursts.push_back({0.4f, 120, 1, 0.01f, 1.0f});
  burst.shape = engine::ParticleSystem::ShapeType::Sphere;
  burst.radius = 0.3f;
  burst.startLifetime = {0.8f, 1.6f};
  burst.startSpeed = {2.0f, 5.0f};
  burst.startSize = {0.3f, 0.6f};
  burst.startColor = {Color(1.0f, 0.85f, 0.3f), Color(1.0f, 0.45f, 0.1f)};
  burst.gravityModifier = 0.8f;
  burst.colorOverLifetimeEnabled = true;
  burst.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color(1.0f, 0.3f, 0.1f), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  burst.SetSharedMaterial(std::make_shared<engine::Material>("Additive"));
}

/// A glowing wisp that leaves a trail.
void AddWisp(engine::Scene& scene) {
  engine::GameObject& wisp = scene.CreateObject("Wisp");
  auto& orbit = wisp.AddComponent<DemoOrbiter>();
  orbit.centre = {-1.0f, 3.0f, -3.0f};
  auto& trail = wisp.AddComponent<engine::TrailRenderer>();
  // At the orbiter's default speed, 0.8 seconds of trail covers about 69 degrees of the circle,
  // and the end colour's zero alpha fades the tail out.
  trail.time = 0.8f;
  trail.startWidth = 0.35f;
  trail.startColor = Color(0.5f, 0.85f, 1.0f, 1.0f);
  trail.endColor = Color(0.2f, 0.4f, 1.0f, 0.0f);
}

void BuildDemo(engine::Scene& scene) {
  AddDemoBackdrop(scene);
  auto lit = std::make_shared<engine::Material>("Lit");
  AddGround(scene, lit);
  AddStreet(scene, lit);
  AddTrees(scene, lit);
  AddCrates(scene, lit);
  AddPond(scene);
  AddSmoke(scene);
  AddSparks(scene);
  AddWisp(scene);
}

}  // namespace

void RegisterDemoScene() { engine::SceneManager::Register("Demo", BuildDemo); }
