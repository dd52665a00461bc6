// A scene steps the same however much ran in the world before it, once the world was emptied
// by a scene load or a settings reset.
#include <vector>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

using namespace engine;

namespace {

class RepeatabilityTest : public PhysicsTest {
 protected:
  /// A tumbling pile of boxes on the ground; where each box is after `steps` steps.
  std::vector<Vec3> Pile(int steps) {
    World().Clear(false);
    Physics::ResetSettings();  // as a scene load does
    Ground();
    std::vector<Rigidbody*> boxes;
    for (int i = 0; i < 60; ++i) {
      const float x = static_cast<float>(i % 5) * 0.55f, y = 0.3f + static_cast<float>(i / 5) * 0.55f;
      boxes.push_back(&BoxBody("Box", {x + 0.01f * static_cast<float>(i % 3), y, 0.02f * static_cast<float>(i % 4)}, 1.0f,
                               Vec3(0.5f)));
    }
    Steps(steps);
    std::vector<Vec3> at;
    for (Rigidbody* b : boxes) at.push_back(b->Position());
    World().Clear(false);
    return at;
  }
};

TEST_F(RepeatabilityTest, APileStepsTheSameAfterOtherScenesUsedTheWorld) {
  const std::vector<Vec3> first = Pile(120);
  // Another scene comes and goes: bodies join and leave the broadphase in another order.
  Ground();
  for (int i = 0; i < 40; ++i) SphereBody("Ball", {static_cast<float>(i % 7) - 3.0f, 1.0f + static_cast<float>(i / 7), 1.0f});
  Steps(30);
  World().Clear(false);
  Steps(1);
  const std::vector<Vec3> again = Pile(120);
  ASSERT_EQ(first.size(), again.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], again[i]) << "box " << i;
}

}  // namespace
