// The leg chain solver: a two-bone chain reaching a target within reach, stretching
// straight towards one out of reach, bending towards its pole, stopping once close enough.
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/Transform.h"
#include "game/weapons/monsters/IKControl.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec3;

class IKControlTest : public WeaponTest {
 protected:
  /// Hip at the origin, knee at (0.1, 1, 0) (a slight bend to +x), foot at (0, 2, 0): two bones of about 1.
  IKControl& Leg(const Vec3& goal, std::optional<Vec3> polePosition = std::nullopt) {
    engine::GameObject& hip = World().CreateObject("Hip");
    engine::GameObject& knee = World().CreateObject("Knee", &hip.transform());
    knee.transform().SetPosition({0.1f, 1.0f, 0.0f});
    engine::GameObject& foot = World().CreateObject("Foot", &knee.transform());
    foot.transform().SetPosition({0.0f, 2.0f, 0.0f});
    engine::GameObject& goalObject = World().CreateObject("Target");
    goalObject.transform().SetPosition(goal);
    auto& ik = foot.AddComponent<IKControl>();
    ik.target = &goalObject.transform();
    if (polePosition) {
      engine::GameObject& poleObject = World().CreateObject("Pole");
      poleObject.transform().SetPosition(*polePosition);
      ik.pole = &poleObject.transform();
    }
    ik.Init();
    return ik;
  }
  static Vec3 At(const IKControl& ik, int i) { return ik.bones[static_cast<size_t>(i)]->Position(); }
};

TEST_F(IKControlTest, TheTipReachesOrStretchesTowardsItsTargetAndBonesKeepTheirLengths) {
  struct Case {
    const char* name;
    Vec3 goal;
    Vec3 tip;  // where the foot must end
  } cases[] = {
      {"within reach", {1.2f, 1.0f, 0.0f}, {1.2f, 1.0f, 0.0f}},
      {"within reach, behind", {-0.8f, 0.6f, 0.5f}, {-0.8f, 0.6f, 0.5f}},
      {"out of reach: straight at it", {5.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    IKControl& ik = Leg(c.goal);
    const float hipToKnee = ik.bonesLength[0], kneeToFoot = ik.bonesLength[1];
    ik.ResolveIK();
    const Vec3 tip = At(ik, 2);
    EXPECT_LT(glm::distance(tip, c.tip), 0.01f) << c.name;
    EXPECT_EQ(At(ik, 0), Vec3{0.0f}) << c.name << ": the root stays";
    EXPECT_NEAR(glm::distance(At(ik, 0), At(ik, 1)), hipToKnee, 1e-3f) << c.name;
    EXPECT_NEAR(glm::distance(At(ik, 1), At(ik, 2)), kneeToFoot, 1e-3f) << c.name;
  }
  // Out of reach the whole chain lies on the line to the target.
  IKControl& far = Leg({0.0f, -6.0f, 0.0f});
  far.ResolveIK();
  EXPECT_NEAR(At(far, 1).x, 0.0f, 1e-4f);
  EXPECT_LT(At(far, 1).y, 0.0f);
  EXPECT_EQ(far.LastPasses(), 0) << "laid straight, no passes";
}

TEST_F(IKControlTest, ThePoleSwingsTheKneeIntoItsSideAndPlane) {
  struct Case {
    const char* name;
    Vec3 pole;
    int axis;     // the knee must lie on the pole's side along this axis
    float sign;
  } cases[] = {
      {"pole to the left", {-3.0f, 1.0f, 0.0f}, 0, -1.0f},
      {"pole to the right", {3.0f, 1.0f, 0.0f}, 0, 1.0f},
      {"pole in front", {0.0f, 1.0f, 3.0f}, 2, 1.0f},
  };
  const Vec3 goal{0.0f, 1.5f, 0.0f};
  for (const Case& c : cases) {
    IKControl& ik = Leg(goal, c.pole);
    ik.ResolveIK();
    const Vec3 hip = At(ik, 0), knee = At(ik, 1), foot = At(ik, 2);
    EXPECT_LT(glm::distance(foot, goal), 0.01f) << c.name;
    EXPECT_GT(knee[c.axis] * c.sign, 0.3f) << c.name;
    const float offPlane = glm::dot(glm::normalize(glm::cross(foot - hip, c.pole - hip)), knee - hip);
    EXPECT_NEAR(offPlane, 0.0f, 1e-3f) << c.name << ": the knee lies in the plane of the pole";
  }
}

TEST_F(IKControlTest, TheSolverStopsOnceCloseEnoughAndTheTipTakesTheTargetsTurn) {
  IKControl& ik = Leg({1.0f, 1.0f, 0.0f});
  ik.iterations = 50;
  ik.delta = 0.01f;
  ik.ResolveIK();
  EXPECT_GT(ik.LastPasses(), 0);
  EXPECT_LT(ik.LastPasses(), 50) << "stopped before its last pass";
  // Turning the target turns the foot by as much.
  const engine::Quat before = ik.bones[2]->Rotation();
  ik.target.Get()->SetRotation(engine::AngleAxis(40.0f, {0.0f, 0.0f, 1.0f}));
  ik.ResolveIK();
  EXPECT_NEAR(engine::Angle(before, ik.bones[2]->Rotation()), 40.0f, 0.1f);
  // Without a target nothing moves.
  const Vec3 knee = At(ik, 1);
  ik.target = nullptr;
  ik.ResolveIK();
  EXPECT_EQ(At(ik, 1), knee);
}

}  // namespace
