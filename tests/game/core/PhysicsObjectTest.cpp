// Breakable street props: the speed that breaks them, their effect, their explosion.
#include <gtest/gtest.h>

#include "engine/scene/Templates.h"
#include "game/core/PhysicsObject.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// One throw of a prop at a wall. Breaking and pushing are expected separately, because a prop
// without explosion force still breaks but moves nothing around it.
struct PropCase {
  const char* name;
  float speed;
  float explosionForce;
  bool breaks;
  bool pushesNeighbour;
};

class PhysicsObjectTest : public WeaponTest, public ::testing::WithParamInterface<PropCase> {};

TEST_P(PhysicsObjectTest, BreaksAboveTwentyMetresASecond) {
  const PropCase& c = GetParam();
  engine::Time::SetFixedDeltaTime(0.02f);
  GameObject& effect = engine::SceneManager::Templates().CreateObject("PropSplinters");
  Box("Wall", {3.0f, 0.0f, 0.0f}, 0, false, {1.0f, 4.0f, 4.0f});
  // It stands above the barrel's path, so only the explosion can move it. From any point between
  // the start and the wall it is less than 3 m away, well inside the 5 m blast radius.
  GameObject& neighbour = Box("Neighbour", {1.5f, 2.5f, 0.0f}, 0);
  GameObject& prop = Box("Barrel", {0.0f, 0.0f, 0.0f}, 0);
  auto& barrel = prop.AddComponent<PhysicsObject>();
  barrel._destroyEffect = &effect;
  barrel._explosionForce = c.explosionForce;
  barrel._blastRadius = 5.0f;
  prop.GetComponent<engine::Rigidbody>()->SetVelocity({c.speed, 0.0f, 0.0f});
  // The reference turns null once the prop is destroyed, so it can be tested after the frames
  // where `prop` itself could not.
  engine::Ref<GameObject> handle = &prop;
  // 0.24 s carries even the 19 m/s prop over 4.5 m if nothing stops it, enough to reach the wall
  // at 3 m.
  Frames(12, 0.02f);
  EXPECT_EQ(handle.Get() == nullptr, c.breaks);
  int splinters = 0;
  // The template lives in a scene of its own, so only copies spawned into the world are counted.
  for (const auto& object : World().Objects())
    if (object->name == "PropSplinters") ++splinters;
  EXPECT_EQ(splinters, c.breaks ? 1 : 0);
  const float pushed = glm::length(neighbour.GetComponent<engine::Rigidbody>()->Velocity());
  if (c.pushesNeighbour)
    EXPECT_GT(pushed, 1.0f);
  else
    EXPECT_LT(pushed, 1e-3f);
}

// 19 and 21 lie on either side of the breaking speed. The names become part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Hits, PhysicsObjectTest,
                         ::testing::Values(PropCase{"At19Stays", 19.0f, 40.0f, false, false},
                                           PropCase{"At21Breaks", 21.0f, 40.0f, true, true},
                                           PropCase{"WithoutExplosionPushesNothing", 21.0f, 0.0f, true, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(WeaponTest, TheEffectOfABrokenPropGoesAwayAfterItsLife) {
  engine::Time::SetFixedDeltaTime(0.02f);
  GameObject& effect = engine::SceneManager::Templates().CreateObject("PropSplinters");
  Box("Wall", {3.0f, 0.0f, 0.0f}, 0, false, {1.0f, 4.0f, 4.0f});
  GameObject& prop = Box("Crate", {0.0f, 0.0f, 0.0f}, 0);
  auto& crate = prop.AddComponent<PhysicsObject>();
  crate._destroyEffect = &effect;
  crate._destroyEffectLife = 0.5f;
  prop.GetComponent<engine::Rigidbody>()->SetVelocity({30.0f, 0.0f, 0.0f});
  auto splinters = [&] {
    int n = 0;
    // An effect already marked for destruction may still be listed, so it is left out.
    for (const auto& object : World().Objects())
      if (object->name == "PropSplinters" && !object->IsDestroying()) ++n;
    return n;
  };
  // At most 0.24 s have passed since the break, less than the 0.5 s life.
  Frames(12, 0.02f);
  EXPECT_EQ(splinters(), 1);
  // Another 0.8 s outlasts that life even if the prop broke in the last of the earlier frames.
  Frames(40, 0.02f);
  EXPECT_EQ(splinters(), 0);
}

}  // namespace
