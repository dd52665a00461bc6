// The steered beast: which way it faces where it is placed, walking on the stick at 110 x
// the step, the swipe from the fist on the side it faces and the two-fisted pound, fidgets
// that end by themselves, and removal.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Content.h"
#include "engine/anim/Animator.h"
#include "engine/base/RunStats.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/core/Layers.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/ui/Joystick.h"
#include "game/weapons/monsters/Goju.h"
#include "tests/game/monsters/SteeredGiantFixture.h"

namespace {

using engine::Vec3;
using Orvane::Statistics::StatisticsController;

constexpr float Step = 0.02f;

class GojuTest : public SteeredGiantTest {
 protected:
  GojuTest() : SteeredGiantTest(200.0f) {}
  /// The beast as its weapon places it: a copy of the template at the tapped point, spawned.
  Goju& Place(float x) {
    Goju& g = Spawn<Goju>("GojuBeast", Vec3{x, 8.0f, 0.0f});
    Frames(1, Step);
    return g;
  }
  /// Runs until `done` or `seconds` pass; true when done.
  template <class F>
  bool RunUntil(float seconds, F done) {
    for (float t = 0.0f; t < seconds; t += Step) {
      if (done()) return true;
      Frames(1, Step);
    }
    return done();
  }
  /// Past the arrival roar and standing idle, fidgets put off.
  void Settle(Goju& g) {
    g.fidgetWait = 100.0f;
    ASSERT_TRUE(RunUntil(4.0f, [&] { return g._animator->IsInState("Idle"); }));
  }
};

TEST_F(GojuTest, PlacedRightOfTheMiddleItFacesLeftAndLeftOfItRight) {
  struct Case {
    float x;
    bool left;
    float yaw;
  } cases[] = {{8.0f, true, Goju::LeftYaw}, {-8.0f, false, Goju::RightYaw}, {0.0f, false, Goju::RightYaw}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const int summoned = StatisticsController::MonstersSummoned();
    Goju& g = Place(c.x);
    EXPECT_EQ(g._left, c.left);
    EXPECT_FLOAT_EQ(g._yaw, c.yaw);
    EXPECT_EQ(g._animator->GetBool("Left"), !c.left) << "the animator's Left is the opposite of _left";
    const Vec3 at = g.transform().Position();
    EXPECT_NEAR(at.y, GroundTop, 0.05f) << "stood on the ground under the tap";
    EXPECT_FLOAT_EQ(at.z, Goju::WalkZ);
    EXPECT_EQ(StatisticsController::MonstersSummoned(), summoned + 1);
    EXPECT_EQ(menu->window, 2) << "the steering window opened";
    EXPECT_EQ(menu->controllable.Get(), &g);
    g.Deactivate();
    Frames(1, Step);
    EXPECT_EQ(menu->window, 0);
    EXPECT_EQ(menu->controllable.Get(), nullptr);
  }
}

TEST_F(GojuTest, TheStickWalksItAtTheStepsPaceUnlessItIsBusy) {
  Goju& g = Place(8.0f);
  Settle(g);
  struct Case {
    float stick;
    float velocity;
    bool left;
  } cases[] = {{10.0f, 110.0f * Step, false}, {-4.0f, -110.0f * Step, true}, {0.3f, 110.0f * Step, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stick);
    Joystick::movePos = {c.stick, 0.0f};
    Frames(2, Step);
    EXPECT_NEAR(g._rb->Velocity().x, c.velocity, 1e-3f);
    EXPECT_EQ(g._left, c.left);
    EXPECT_FLOAT_EQ(g._animator->GetFloat("Speed"), std::fabs(c.stick));
  }
  // Let go: it slows by a fifth a step, and turns to its side's heading.
  Joystick::movePos = {0.0f, 0.0f};
  Frames(120, Step);
  EXPECT_LT(std::fabs(g._rb->Velocity().x), 0.05f);
  EXPECT_NEAR(g._yaw, Goju::RightYaw, 5.0f);

  // Swiping, it stands: the stick does nothing until the swipe ends.
  g.ShootA();
  Joystick::movePos = {-10.0f, 0.0f};
  ASSERT_TRUE(RunUntil(1.0f, [&] { return g.Busy(); }));
  Frames(10, Step);
  ASSERT_TRUE(g.Busy());
  EXPECT_LT(std::fabs(g._rb->Velocity().x), 0.3f) << "slowing to a stand";
  ASSERT_TRUE(RunUntil(3.0f, [&] { return g._rb->Velocity().x < -1.0f; })) << "walks once the swipe is over";
}

TEST_F(GojuTest, ASwipesWithTheFistOnTheSideItFacesAndBPoundsWithBoth) {
  struct Case {
    const char* what;
    float x;          // where it is placed (its side)
    bool pound;       // B rather than A
    bool leftMoved, rightMoved;
    const char* stat;
  } cases[] = {
      {"A facing left: the right fist", 8.0f, false, false, true, "goju_swipes"},
      {"A facing right: the left fist", -8.0f, false, true, false, "goju_swipes"},
      {"B: both fists", 8.0f, true, true, true, "goju_pounds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Goju& g = Place(c.x);
    Settle(g);
    const double before = engine::RunStats::Get(c.stat);
    if (c.pound)
      g.ShootBStart();
    else
      g.ShootA();
    EXPECT_TRUE(g._animator->GetBool(c.pound ? "Slam" : "Attack"));
    // Just before the blow, a loose box at each fist.
    ASSERT_TRUE(RunUntil(2.0f, [&] { return g.Busy(); }));
    const float blowAt = c.pound ? 0.78f : 0.53f;
    ASSERT_TRUE(RunUntil(2.0f, [&] { return g._animator->NormalizedTime() * (c.pound ? 1.7f : 1.2f) >= blowAt; }));
    // In the street's plane (z 0), where the blocks stand and the push is centred.
    auto inStreet = [](Vec3 p) { return Vec3{p.x, p.y, 0.0f}; };
    engine::GameObject& left = Box("AtLeftFist", inStreet(g.swipePosLeft->Position()), Layers::Default);
    engine::GameObject& right = Box("AtRightFist", inStreet(g.swipePosRight->Position()), Layers::Default);
    const float shake = ShakeManager::_shakeIntensity;
    ASSERT_TRUE(RunUntil(0.2f, [&] { return engine::RunStats::Get(c.stat) > before; })) << "the blow landed";
    Frames(1, Step);
    EXPECT_EQ(glm::length(left.GetComponent<engine::Rigidbody>()->Velocity()) > 0.5f, c.leftMoved);
    EXPECT_EQ(glm::length(right.GetComponent<engine::Rigidbody>()->Velocity()) > 0.5f, c.rightMoved);
    EXPECT_GE(ShakeManager::_shakeIntensity - shake, c.pound ? 0.5f : 0.0f) << "the pound shakes the camera";
    // The clip clears the button's parameter and returns it to standing.
    ASSERT_TRUE(RunUntil(2.0f, [&] { return !g.Busy(); }));
    EXPECT_FALSE(g._animator->GetBool("Attack"));
    EXPECT_FALSE(g._animator->GetBool("Slam"));
    EXPECT_EQ(engine::RunStats::Get(c.stat), before + 1.0) << "one blow a press";
    World().Destroy(left);
    World().Destroy(right);
    g.Deactivate();
    Frames(1, Step);
  }
}

TEST_F(GojuTest, TheBlastsReachTwiceAsFarOnThePound) {
  Goju& g = Place(8.0f);
  const Vec3 centre{-20.0f, 10.0f, 0.0f};
  struct Case {
    float multiplier;
    float distance;
    bool pushed;
  } cases[] = {{1.0f, 1.2f, true}, {1.0f, 2.2f, false}, {2.0f, 2.2f, true}, {2.0f, 3.4f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.multiplier << " at " << c.distance);
    // Off the street's plane: the capsule reaches across its depth.
    engine::GameObject& box = Box("Loose", centre + Vec3{c.distance, 0.0f, 2.0f}, Layers::Default, true, Vec3{0.2f});
    Frames(1, Step);
    g.Blast(centre, c.multiplier);
    Frames(1, Step);
    EXPECT_EQ(glm::length(box.GetComponent<engine::Rigidbody>()->Velocity()) > 0.01f, c.pushed);
    World().Destroy(box);
    Frames(1, Step);
  }
}

// Left idle it fidgets, and the fidget's own end lets it walk again (a fidget that never
// ended would hold it still for good).
TEST_F(GojuTest, AFidgetEndsByItselfAndItWalksAgain) {
  Goju& g = Place(8.0f);
  g.fidgetWait = 0.5f;
  ASSERT_TRUE(RunUntil(4.0f, [&] { return g._animator->GetInteger("Fidget") != 0; }));
  Joystick::movePos = {10.0f, 0.0f};
  Frames(3, Step);
  EXPECT_NEAR(g._rb->Velocity().x, 0.0f, 0.05f) << "no walking while it fidgets";
  ASSERT_TRUE(RunUntil(4.0f, [&] { return g._animator->GetInteger("Fidget") == 0; })) << "the fidget ended";
  EXPECT_GE(g.fidgetWait, 5.0f);
  EXPECT_LT(g.fidgetWait, 15.0f);
  Frames(2, Step);
  EXPECT_NEAR(g._rb->Velocity().x, 110.0f * Step, 1e-3f);
}

}  // namespace
