/*
 * Drives terrain and water requests through TerrainModify and checks the ground heights, water
 * depths, sound and particles that result. Tests that need ground call PlainGround first and only
 * then read TerrainModify::Instance, the shared pointer through which they and Digger reach the
 * modifier. Requests come straight from a test, from Digger in each Update, or from a held weapon
 * that follows the pointer. Frames then advances the world so that fades, flow and weapon updates
 * can happen before the checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/base/Log.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "game/terrain/TerrainModifyWeapon.h"
#include "tests/game/terrain/TerrainFixture.h"

namespace {

using engine::Vec3;

/// Calls the modifier's earth request in each frame step while `active`.
class Digger final : public engine::Behaviour {
 public:
  // Cleared by the test to stop the requests while the object stays in the world.
  bool active = true;
  void Update() override {
    if (active && TerrainModify::Instance) TerrainModify::Instance->ModifyTerrain({0.0f, 0.0f, 0.0f}, -0.2f);
  }
};

TEST_F(TerrainTest, EarthSoundHoldsWhileDiggingAndFadesOverHalfASecond) {
  PlainGround();
  TerrainModify& modify = *TerrainModify::Instance;
  engine::AudioSource& source = *modify.gameObject().GetComponent<engine::AudioSource>();
  auto& digger = World().CreateObject("Digger").AddComponent<Digger>();
  Frames(30);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.volume, 1.0f);
  EXPECT_EQ(source.clip, modify.terrainModify);
  EXPECT_TRUE(source.loop);

  // The fade takes about 30 frames at 60 a second: 15 frames leave the volume near 0.5, and 20
  // more pass the end, where the source must also have stopped.
  digger.active = false;
  Frames(15);  // a quarter of a second
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.volume, 0.5f, 0.05f);
  Frames(20);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.volume, 0.0f);
}

TEST_F(TerrainTest, WaterJetGoesWhereAskedAndSwitchesTheSound) {
  PlainGround();
  TerrainModify& modify = *TerrainModify::Instance;
  engine::AudioSource& source = *modify.gameObject().GetComponent<engine::AudioSource>();
  Frames(1);
  modify.ModifyTerrain({0.0f, 0.0f, 0.0f}, 0.1f);
  // The water request comes in the same frame as the earth request, so the later one must win the
  // clip. Only x and y are taken from the position: z is asked as 3 but the particles sit at -5.
  modify.ModifyWater({12.0f, 20.0f, 3.0f}, 1.0f);
  EXPECT_EQ(source.clip, modify.waterModify);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(modify.waterParticles->transform().Position(), Vec3(12.0f, 20.0f, -5.0f));
  EXPECT_TRUE(modify.waterParticles->IsEmitting());
  modify.StopModifyWater();
  EXPECT_FALSE(modify.waterParticles->IsEmitting());
}

TEST_F(TerrainTest, RequestsWithoutWaterOrGroundDoNothing) {
  // A modifier on an object with neither ground nor water takes every request quietly.
  auto& modify = World().CreateObject("Bare").AddComponent<TerrainModify>();
  modify.DamageTerrain({0, 0, 0}, 1000.0f, 8.0f);
  modify.DamageWater({0, 0, 0}, 100.0f, 3.0f);
  modify.AddWater({0, 0, 0}, 1.0f);
  modify.ModifyWater({0, 0, 0}, 1.0f);
  EXPECT_EQ(TerrainModify::Instance.Get(), &modify);
}

TEST_F(TerrainTest, HeldWeaponRaisesUnderThePointerAndLeavesWhenTheButtonChanges) {
  TerrainDeform& ground = PlainGround();
  engine::GameObject& cameraObject = World().CreateObject("Camera");
  cameraObject.transform().SetPosition({0.0f, 15.0f, -60.0f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 16.0f;
  // Projecting a world point to the screen gives the pointer a position that the weapon must turn
  // back into x = 6, on the plane z = 0.
  const Vec3 screen = camera.WorldToScreenPoint({6.0f, 15.0f, 0.0f});
  engine::Input::Writer::PointerMoved({screen.x, screen.y});
  engine::Input::Writer::MouseButton(0, true);
  Frames(1);  // the press that fired it

  auto& weapon = World().CreateObject("RaiseGround").AddComponent<TerrainModifyWeapon>();
  weapon.camera = &camera;
  weapon.updateAmount = 1.0f;
  Frames(10);
  EXPECT_NEAR(weapon.targetPos.x, 6.0f, 0.01f);
  EXPECT_EQ(weapon.targetPos.z, 0.0f);
  // EntryAt searches deformVerts, and the same index reads terrainDensity, so both arrays must
  // keep the same order.
  const float raised = ground.terrainDensity[static_cast<size_t>(EntryAt(ground, 6.0f))];
  EXPECT_GT(raised, Flat + 0.8f);
  // Four units from the pointer the ground is untouched, which bounds the width of the raise.
  EXPECT_FLOAT_EQ(ground.terrainDensity[static_cast<size_t>(EntryAt(ground, 10.0f))], Flat);

  engine::Input::Writer::MouseButton(0, false);
  Frames(1);
  EXPECT_FALSE(weapon.gameObject().ActiveSelf());  // no pool here: put away
  EXPECT_FLOAT_EQ(ground.terrainDensity[static_cast<size_t>(EntryAt(ground, 6.0f))], raised);
}

}  // namespace

namespace {

TEST_F(TerrainTest, RequestsWithNumbersThatAreNotFiniteLeaveGroundAndWaterAlone) {
  TerrainDeform& ground = PlainGround();
  TerrainModify& modify = *TerrainModify::Instance;
  TerrainWater& water = *modify.terrainWater;
  // A positive amount adds water here; a negative one drains it.
  modify.ClearWater({0.0f, 0.0f, 0.0f}, 2.0f, 6.0f);  // some water for the water requests to take
  Frames(1);
  const float nan = std::nanf("");
  const float inf = INFINITY;
  const Vec3 at{0.0f, Flat, 0.0f};
  struct Case {
    const char* name;
    std::function<void()> request;
  } cases[] = {
      {"crater at nan", [&] { modify.DamageTerrain({nan, Flat, 0.0f}, 400.0f, 6.0f); }},
      {"crater of nan force", [&] { modify.DamageTerrain(at, nan, 6.0f); }},
      {"crater of infinite range", [&] { modify.DamageTerrain(at, 400.0f, inf); }},
      {"earth of nan", [&] { modify.ModifyTerrain(at, nan); }},
      {"monster at infinity", [&] { modify.DamageTerrainMonster({inf, Flat, 0.0f}, {1.0f, 1.0f, 0.0f}); }},
      {"water blast of nan", [&] { modify.DamageWater(at, nan, 3.0f); }},
      {"water pull of infinite force", [&] { modify.AttractWaterXOnly(at, inf, 3.0f); }},
      {"water cleared by nan", [&] { modify.ClearWater(at, nan, 3.0f); }},
      {"water added at nan", [&] { modify.AddWater({nan, 0.0f, 0.0f}, 1.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Copies taken anew for each case, so a change is blamed on the request that made it.
    const std::vector<engine::Vec3> vertices = [&] {
      std::vector<engine::Vec3> v;
      for (int i = 0; i < static_cast<int>(ground.deformVerts.size()); ++i) v.push_back(ground.DeformVertex(i));
      return v;
    }();
    const std::vector<float> density = ground.terrainDensity;
    const std::vector<float> depth = water.waterDensity;
    // Empties the log so that the message found below can only come from this case.
    engine::Log::ClearCaptured();
    c.request();
    Frames(2);
    for (int i = 0; i < static_cast<int>(vertices.size()); ++i) ASSERT_EQ(ground.DeformVertex(i), vertices[i]) << i;
    EXPECT_EQ(ground.terrainDensity, density);
    // Depths need only stay finite, not equal, because the poured water keeps flowing during the
    // two frames.
    for (size_t i = 0; i < depth.size(); ++i) ASSERT_TRUE(std::isfinite(water.waterDensity[i])) << i;
    // The allowance covers water running off the ends: a total of 20 may differ by 0.05 * 21 =
    // 1.05.
    EXPECT_NEAR(Total(water), [&] { float s = 0; for (float d : depth) s += d; return s; }(), 0.05f * (1.0f + Total(water)));
    EXPECT_TRUE(engine::Log::Contains("not finite"));
  }
}

}  // namespace
