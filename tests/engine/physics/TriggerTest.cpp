/*
 * Checks trigger events by stepping small physics scenes and comparing the strings that a
 * ContactLog collects, such as "tenter Ball". The string names the other object of the pair, so
 * the names given to objects are part of the expected results. A scene is built first, logs are
 * attached before the steps they should record, and the counts are read afterwards. The
 * parameterised fixtures run one scenario over several ways of switching an overlap off or
 * resizing the zone. Other tests cover triggers carried by a body, layer exclusion, static boxes
 * resized under a body and the order of exits.
 */
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

using namespace engine;

namespace {

class TriggerTest : public PhysicsTest {
 protected:
  /// A static trigger zone around the origin.
  ContactLog& Zone() {
    // The last argument is the full size, so the zone spans -1 to 1 on each axis.
    BoxCollider& zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2});
    zone.SetIsTrigger(true);
    return zone.gameObject().AddComponent<ContactLog>();
  }
  Rigidbody& Ball(const Vec3& position, const Vec3& velocity) {
    Rigidbody& ball = SphereBody("Ball", position, 0.25f);
    // Without gravity the ball keeps its height, so where it is after some steps follows from its
    // velocity alone.
    ball.SetUseGravity(false);
    ball.SetVelocity(velocity);
    return ball;
  }
};

TEST_F(TriggerTest, ABodyPassingThroughEntersStaysAndExitsOnBothSides) {
  ContactLog& zone = Zone();
  Rigidbody& ball = Ball({-3, 0, 0}, {5, 0, 0});
  ContactLog& ballLog = ball.gameObject().AddComponent<ContactLog>();
  // At 50 steps a second this is 1.2 s, which takes the ball 6 m, from x = -3 to 3 and right
  // through the zone.
  Steps(60);
  // The ball needs about 20 steps to cross the zone, yet repeated stays show up as a single entry
  // in the list.
  EXPECT_EQ(zone.events, (std::vector<std::string>{"tenter Ball", "tstay Ball", "texit Ball"}));
  EXPECT_EQ(ballLog.events, (std::vector<std::string>{"tenter Zone", "tstay Zone", "texit Zone"}));
  EXPECT_NEAR(ball.Velocity().x, 5.0f, 1e-4f);  // a trigger does not push
}

TEST_F(TriggerTest, TwoStaticCollidersNeverTrigger) {
  ContactLog& zone = Zone();
  // The wall covers x from 0 to 1 and so lies within the zone. The overlap is certain, and only
  // the lack of a body on either side keeps the log empty.
  StaticBox("Wall", {0.5f, 0, 0}, {1, 1, 1});
  Steps(5);
  EXPECT_TRUE(zone.events.empty());
}

enum class Off { DisableBallCollider, DeactivateBall, DestroyBall, DisableZone };

class SwitchOffTest : public TriggerTest, public ::testing::WithParamInterface<Off> {};

TEST_P(SwitchOffTest, SwitchingOffInsideGivesOneExitAndSwitchingOnEntersAgain) {
  const Off off = GetParam();
  ContactLog& zone = Zone();
  Rigidbody& ball = Ball({0.2f, 0, 0}, {0, 0, 0});
  ContactLog& ballLog = ball.gameObject().AddComponent<ContactLog>();
  Collider& ballCollider = *ball.gameObject().GetComponent<Collider>();
  Collider& zoneCollider = *zone.gameObject().GetComponent<Collider>();
  Steps(40);  // long enough for the ball to fall asleep inside
  // The pair must be at rest first, so that the exit has to be reported although nothing moves.
  ASSERT_TRUE(ball.IsSleeping());
  ASSERT_EQ(zone.Count("tenter Ball"), 1);
  ASSERT_EQ(ballLog.Count("tenter Zone"), 1);

  switch (off) {
    case Off::DisableBallCollider: ballCollider.SetEnabled(false); break;
    case Off::DeactivateBall: ball.gameObject().SetActive(false); break;
    case Off::DestroyBall: Destroy(ball.gameObject()); break;
    case Off::DisableZone: zoneCollider.SetEnabled(false); break;
  }
  Steps(3);
  // Three steps have passed, so a count of exactly one also rules out a repeated exit.
  EXPECT_EQ(zone.Count("texit Ball"), 1);
  if (off == Off::DestroyBall) {
    // Triggers are ignored because the zone still covers the queried spot and would keep the
    // result from being empty.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.5f, Physics::AllLayers, QueryTriggerInteraction::Ignore).empty());
    // The ball and its log are gone in this case, so nothing below may touch their references.
    return;
  }
  // The ball's own behaviours hear the exit while its object is still active.
  EXPECT_EQ(ballLog.Count("texit Zone"), off == Off::DeactivateBall ? 0 : 1);

  switch (off) {
    case Off::DisableBallCollider: ballCollider.SetEnabled(true); break;
    case Off::DeactivateBall: ball.gameObject().SetActive(true); break;
    case Off::DisableZone: zoneCollider.SetEnabled(true); break;
    // This case has returned above; it is listed so that the switch covers every value.
    case Off::DestroyBall: break;
  }
  Steps(2);
  // Counts run on from the first half: one enter before the switch and one after it.
  EXPECT_EQ(zone.Count("tenter Ball"), 2);
  EXPECT_EQ(ballLog.Count("tenter Zone"), 2);
  EXPECT_EQ(zone.Count("texit Ball"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, SwitchOffTest,
                         ::testing::Values(Off::DisableBallCollider, Off::DeactivateBall, Off::DestroyBall,
                                           Off::DisableZone));

TEST_F(TriggerTest, ATriggerCarriedByABodyFollowsIt) {
  StaticBox("Post", {4, 0, 0}, {0.5f, 0.5f, 0.5f});
  auto& postLog = World().Find("Post")->AddComponent<ContactLog>();
  Rigidbody& carrier = Ball({0, 0, 0}, {4, 0, 0});
  GameObject& sensor = World().CreateObject("Sensor", &carrier.transform());
  sensor.transform().SetLocalPosition({0, 2, 0});  // rides above the carrier, level with nothing
  auto& sensorBox = sensor.AddComponent<BoxCollider>();
  sensorBox.SetIsTrigger(true);
  // Centred 2 above the carrier and 5 tall, the box spans y from -0.5 to 4.5, which includes the
  // post's -0.25 to 0.25.
  sensorBox.SetSize({1, 5, 1});  // reaches down past the post
  Steps(50);
  // The sensor has no body of its own and belongs to the one on its parent.
  EXPECT_EQ(sensorBox.AttachedRigidbody(), &carrier);
  EXPECT_EQ(postLog.Count("tenter Sensor"), 1);
  EXPECT_EQ(postLog.Count("enter Ball"), 1);  // the carrier itself hit the post
}

TEST_F(TriggerTest, AZoneExcludingALayerNeitherReportsNorIsReportedByIt) {
  ContactLog& zone = Zone();
  // The mask has one bit per layer, so bit 9 matches the SetLayer(9) given to the rubble below.
  zone.gameObject().GetComponent<BoxCollider>()->SetExcludeLayers(1u << 9);
  Rigidbody& rubble = Ball({-3, 0.5f, 0}, {5, 0, 0});
  rubble.gameObject().name = "Rubble";
  rubble.gameObject().SetLayer(9);
  ContactLog& rubbleLog = rubble.gameObject().AddComponent<ContactLog>();
  // A second ball on the default layer shows that the zone still works. It flies 1 m below the
  // first, so the two never touch.
  Ball({-3, -0.5f, 0}, {5, 0, 0});
  Steps(60);
  EXPECT_EQ(zone.events, (std::vector<std::string>{"tenter Ball", "tstay Ball", "texit Ball"}));
  EXPECT_TRUE(rubbleLog.events.empty());
}

enum class Resize { GrowOverSleepingBall, GrowWithBallInside, ShrinkOffBall };

class ResizeZoneTest : public TriggerTest, public ::testing::WithParamInterface<Resize> {};

TEST_P(ResizeZoneTest, AResizedZoneEntersAndExitsAsItsNewSizeSays) {
  const Resize r = GetParam();
  ContactLog& zone = Zone();  // 2 x 2 x 2 around the origin
  BoxCollider& box = *zone.gameObject().GetComponent<BoxCollider>();
  // The zone ends at x = 1, so a ball at 2 starts outside and one at 0.6 starts inside.
  const float x = r == Resize::GrowOverSleepingBall ? 2.0f : 0.6f;
  Rigidbody& ball = Ball({x, 0, 0}, {0, 0, 0});
  Steps(40);
  ASSERT_TRUE(ball.IsSleeping());
  const int entersBefore = zone.Count("tenter Ball");
  ASSERT_EQ(entersBefore, r == Resize::GrowOverSleepingBall ? 0 : 1);
  // Shrinking leaves a half-width of 0.25, which no longer reaches the ball at 0.6. Growing gives
  // 3, which covers both starting places.
  box.SetSize(r == Resize::ShrinkOffBall ? Vec3(0.5f, 2, 2) : Vec3(6, 2, 2));
  Steps(3);
  EXPECT_EQ(zone.Count("tenter Ball"), 1);
  EXPECT_EQ(zone.Count("texit Ball"), r == Resize::ShrinkOffBall ? 1 : 0);
  // Resizing again and again (a water column each step) keeps the pair as it is.
  for (int i = 0; i < 5; ++i) {
    const Vec3 size = box.Size();
    box.SetSize(size + Vec3(0.0f, 0.1f, 0.0f));
    Steps(1);
  }
  EXPECT_EQ(zone.Count("tenter Ball"), 1);
  EXPECT_EQ(zone.Count("texit Ball"), r == Resize::ShrinkOffBall ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ResizeZoneTest,
                         ::testing::Values(Resize::GrowOverSleepingBall, Resize::GrowWithBallInside,
                                           Resize::ShrinkOffBall));

TEST_F(TriggerTest, AStaticBoxGrownUnderARestingBodyLiftsIt) {
  BoxCollider& plinth = StaticBox("Plinth", {0, 0, 0}, {4, 1, 4});
  Rigidbody& crate = BoxBody("Crate", {0, 1.5f, 0});
  Steps(60);
  ASSERT_TRUE(crate.IsSleeping());
  // The crate's centre rests at the plinth's top, 0.5, plus its own half height of 0.5.
  ASSERT_NEAR(crate.transform().Position().y, 1.0f, 0.03f);
  // The crate is asleep here, so the resize itself has to wake it; otherwise it would stay at 1.0,
  // sunk into the larger box.
  plinth.SetSize({4, 2, 4});  // top from 0.5 up to 1
  Steps(60);
  EXPECT_NEAR(crate.transform().Position().y, 1.5f, 0.05f);
  plinth.SetSize({4, 0.4f, 4});  // and down to 0.2: it falls onto it again
  Steps(80);
  EXPECT_NEAR(crate.transform().Position().y, 0.7f, 0.05f);
}

}  // namespace

namespace {

TEST_F(TriggerTest, PairsThatPartInOneStepExitInTheOrderTheyBegan) {
  // The pairs' table is ordered by the colliders' addresses, which change from run to run;
  // the exits must not be, or a seeded run would not repeat.
  ContactLog& zone = Zone();
  std::vector<Rigidbody*> balls;
  std::vector<std::string> expected;
  // The balls fill a grid of five columns, 0.3 apart. Ball 7 lands in column 2, row 1, at x = 0
  // and y = -0.3, and none goes beyond 0.6 from the centre, so all are inside the zone.
  for (int i = 0; i < 24; ++i) {
    // One ball a step, so they enter in order.
    Rigidbody& ball = Ball({static_cast<float>(i % 5) * 0.3f - 0.6f, static_cast<float>(i / 5) * 0.3f - 0.6f, 0}, {0, 0, 0});
    ball.gameObject().name = "Ball" + std::to_string(i);
    balls.push_back(&ball);
    expected.push_back("texit Ball" + std::to_string(i));
    Steps(1);
  }
  Steps(2);
  // All balls are moved between two steps, so every pair parts in the same step.
  for (Rigidbody* ball : balls) ball->gameObject().transform().SetPosition({40.0f, 0, 0});
  Steps(2);
  // The log holds enters and stays as well, so only entries that begin with "texit" are compared.
  std::vector<std::string> exits;
  for (const std::string& e : zone.events)
    if (e.rfind("texit", 0) == 0) exits.push_back(e);
  EXPECT_EQ(exits, expected);
}

}  // namespace
