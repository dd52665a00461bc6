#pragma once
#include <cmath>
#include <vector>

#include "content/terrain/TerrainContent.h"
#include "content/terrain/TerrainMeshes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Shader.h"
#include "engine/scene/Templates.h"
#include "game/terrain/SkyChanger.h"
#include "game/terrain/TerrainDeform.h"
#include "game/terrain/TerrainModify.h"
#include "game/terrain/TerrainWater.h"
#include "tests/game/ProgressFixture.h"

/// The flat ground under a city and the level the water fills low ground to.
constexpr float Flat = TerrainMeshes::CityHeight;
constexpr float Level = 13.8f;

/// A clean world with the game's ground, water and sky templates, the default 0.02 s step,
/// and the sky's class-wide requests cleared.
class TerrainTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    static bool registered = false;
    if (!registered) RegisterTerrainContent();
    registered = true;
    engine::Time::SetFixedDeltaTime(0.02f);
    engine::Physics::ResetSettings();
    engine::AudioDevice::UseSilent();
    engine::Input::Writer::Reset();
    SkyChanger::_nukeSky = false;
    SkyChanger::_lightningFlash = false;
    SkyChanger::_nukeTimer = 0.0f;
    SkyChanger::_lightIntensityAdd = 0.0f;
    SkyChanger::_lightColourAdd = engine::Color(0, 0, 0, 0);
  }
  void TearDown() override {
    engine::Input::Writer::Reset();
    ProgressTest::TearDown();
  }

  /// A fresh ground (with its water) in the world, heights not yet shaped.
  TerrainDeform& MakeGround() {
    return *World().Instantiate(engine::Templates::Get("Terrain")).GetComponent<TerrainDeform>();
  }
  /// A ground shaped as a plain city.
  TerrainDeform& PlainGround() {
    TerrainDeform& ground = MakeGround();
    ground.GenerateTerrain(false, 0, false);
    return ground;
  }
  /// A ground scaled by `factor` everywhere (through the coastal curve), so the water fills
  /// it to 13.8 when the factor brings it below.
  TerrainDeform& ScaledGround(float factor) {
    TerrainDeform& ground = MakeGround();
    ground.coastalTerrain = engine::Curve::Constant(factor);
    ground.GenerateTerrain(false, 3, true);
    return ground;
  }

  /// The deformable entries on the front face, nearest to x first on a tie of none.
  static int EntryAt(const TerrainDeform& ground, float x) {
    int best = -1;
    float bestD = 1e9f;
    for (int i = 0; i < static_cast<int>(ground.deformVerts.size()); ++i) {
      const engine::Vec3 v = ground.DeformVertex(i);
      const float d = std::fabs(v.x - x) + (v.z > 0.0f ? 0.001f : 0.0f);
      if (d < bestD) {
        bestD = d;
        best = i;
      }
    }
    return best;
  }
  /// The water point over x.
  static int PointAt(const TerrainWater& water, float x) {
    int best = 0;
    for (int i = 1; i < water.pointLenth; ++i)
      if (std::fabs(water.PointVertex(i).x - x) < std::fabs(water.PointVertex(best).x - x)) best = i;
    return best;
  }
  static float Total(const TerrainWater& water) {
    float sum = 0.0f;
    for (float w : water.waterDensity) sum += w;
    return sum;
  }
};
