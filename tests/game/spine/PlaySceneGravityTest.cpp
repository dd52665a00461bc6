// The play scene as the game builds it sets the world's gravity for the city it places:
// -2 for city index 12, -4 for every other, whatever the world held before.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/OneTimeSetup.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

struct GravityCase {
  int city;
  float gravity;
};

class PlaySceneGravityTest : public SpineTest, public ::testing::WithParamInterface<GravityCase> {
 protected:
  void TearDown() override {
    SpineTest::TearDown();
    OneTimeSetup::SetSeedOverride(std::nullopt);
  }
};

TEST_P(PlaySceneGravityTest, TheCityFallsAtItsOwnGravity) {
  const GravityCase& c = GetParam();
  RegisterContent();
  OneTimeSetup::SetSeedOverride(1u);
  engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
  engine::KeyValueStore::SetInt("City", c.city);
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("VezazIduv"));
  Frames(3);
  EXPECT_EQ(engine::Physics::Gravity(), engine::Vec3(0.0f, c.gravity, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(Cities, PlaySceneGravityTest,
                         ::testing::Values(GravityCase{0, -4.0f}, GravityCase{11, -4.0f}, GravityCase{12, -2.0f},
                                           GravityCase{13, -4.0f}, GravityCase{21, -4.0f}),
                         [](const auto& tc) { return "City" + std::to_string(tc.param.city); });

}  // namespace
