// The traffic of the game's own cities: every city has cars driving along its road, the
// harbour's boats float on its sea, and the suburb's wheel turns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/Content.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/OneTimeSetup.h"
#include "game/terrain/TerrainWater.h"
#include "game/traffic/Car.h"
#include "game/traffic/Wheel.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

// Drives a handful of shipped cities through one test: store the city number, fix the random seed,
// load the game scene, run 360 frames, then inspect what is moving. Each case lists a city with
// the boats and the wheel it must have, while the demand for at least five driving cars is the
// same for all. The seed has to be set before the scene loads and is cleared again in teardown.
struct CityCase {
  int city;
  int boats;
  bool wheel;
};

class CityTrafficTest : public SpineTest, public ::testing::WithParamInterface<CityCase> {
 protected:
  void TearDown() override {
    SpineTest::TearDown();
    // The override is static, so leaving it set would carry seed 2 into whichever test runs next.
    OneTimeSetup::SetSeedOverride(std::nullopt);
  }
};

TEST_P(CityTrafficTest, CarsDriveBoatsFloatAndTheWheelTurns) {
  const CityCase& c = GetParam();
  RegisterContent();
  OneTimeSetup::SetSeedOverride(2u);
  engine::KeyValueStore::SetInt("City", c.city);
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("VezazIduv"));
  Frames(60 * 6);
  int driving = 0, boats = 0;
  for (Car* car : World().FindObjectsOfType<Car>()) {
    // The type search also returns cars waiting in the pool; they have no place on the road and
    // would spoil the counts.
    if (car->InPool()) continue;
    const engine::Vec3 p = car->transform().Position();
    if (car->_boat) {
      ++boats;
      ASSERT_TRUE(car->water);
      // A boat rides 0.2 below the surface at its own place: over water at 10 it may sit between
      // 9.65 and 9.95.
      EXPECT_NEAR(p.y, car->water->GetWaterHeight(p) - 0.2f, 0.15f) << "a boat at x " << p.x;
      continue;
    }
    const engine::Vec3 v = car->_rb->Velocity();
    // On the moon the wheels grip half as hard and the cars crawl at about 2 m/s.
    if (!car->_carImpacted && std::fabs(v.x) > 1.5f && std::fabs(v.x) < Car::DriveSpeed + 0.6f && std::fabs(v.y) < 0.3f)
      ++driving;
  }
  EXPECT_GE(driving, 5) << "cars driving at about 4 m/s along the road";
  EXPECT_EQ(boats, c.boats);
  Wheel* wheel = World().FindObjectOfType<Wheel>();
  // The assert ends the test on a mismatch, so the block below runs only for a city that should
  // have a wheel.
  ASSERT_EQ(wheel != nullptr, c.wheel);
  if (wheel) {
    EXPECT_TRUE(wheel->BracesHold());
    EXPECT_GT(wheel->wheelObject->AngularVelocity().z, 0.15f);
    EXPECT_LT(wheel->wheelObject->AngularVelocity().z, 0.6f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cities, CityTrafficTest,
                         ::testing::Values(CityCase{0, 0, false}, CityCase{3, 0, false}, CityCase{6, 0, false},
                                           CityCase{9, 0, false}, CityCase{12, 0, false}, CityCase{15, 0, true},
                                           CityCase{18, 0, false}, CityCase{21, 3, false}),
                         [](const auto& tc) { return "City" + std::to_string(tc.param.city); });

}  // namespace
