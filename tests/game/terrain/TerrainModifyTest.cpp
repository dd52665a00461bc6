#include <gtest/gtest.h>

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
  const float raised = ground.terrainDensity[static_cast<size_t>(EntryAt(ground, 6.0f))];
  EXPECT_GT(raised, Flat + 0.8f);
  EXPECT_FLOAT_EQ(ground.terrainDensity[static_cast<size_t>(EntryAt(ground, 10.0f))], Flat);

  engine::Input::Writer::MouseButton(0, false);
  Frames(1);
  EXPECT_FALSE(weapon.gameObject().ActiveSelf());  // no pool here: put away
  EXPECT_FLOAT_EQ(ground.terrainDensity[static_cast<size_t>(EntryAt(ground, 6.0f))], raised);
}

}  // namespace
