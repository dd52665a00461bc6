// Per-body sleep thresholds: a slow drifter sleeps only when its own thresholds allow it.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

class SleepThresholdTest : public PhysicsTest {};

TEST_F(SleepThresholdTest, ABodySleepsBelowItsOwnThresholds) {
  struct Case {
    float linear, angular;
    bool sleeps;
  } cases[] = {
      {-1.0f, -1.0f, false},  // the engine's thresholds: 0.3 m/s is motion
      {0.5f, 0.5f, true},
      {0.2f, 0.5f, false},
  };
  engine::Physics::SetGravity(engine::Vec3{0.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.linear << " " << c.angular);
    World().Clear(false);
    engine::GameObject& go = World().CreateObject("Drifter");
    go.AddComponent<engine::BoxCollider>();
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetSleepThresholds(c.linear, c.angular);
    EXPECT_FLOAT_EQ(body.SleepLinearThreshold(), c.linear);
    Steps(1);
    body.SetVelocity({0.3f, 0.0f, 0.0f});
    Steps(100);  // two seconds
    EXPECT_EQ(body.IsSleeping(), c.sleeps);
    engine::GameObject& copy = World().Instantiate(go);
    EXPECT_FLOAT_EQ(copy.GetComponent<engine::Rigidbody>()->SleepAngularThreshold(), c.angular) << "clones keep them";
  }
}

}  // namespace
