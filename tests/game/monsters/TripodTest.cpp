// The tripod walker: its feet step one at a time in order while it walks and stand still
// while it stands, B lowers the body by 2.5, A fires a bolt from the head the way it faces,
// a bolt goes off once whatever it touches, and the remove button takes the walker away.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/Content.h"
#include "engine/base/RunStats.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/core/Layers.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/ui/Joystick.h"
#include "game/weapons/monsters/Tripod.h"
#include "tests/game/monsters/SteeredGiantFixture.h"

namespace {

using engine::Vec3;
using Orvane::Statistics::StatisticsController;

// Places a walker from its template on the fixture's flat ground, drives it through the static
// stick position and the A and B handlers, and reads back feet, body, bolts and counters. Frames
// run at a fixed 0.02 s, so 50 of them make a second and frame counts stand for durations. The run
// counters and the summoned count carry over between tests, so each check compares against a value
// read beforehand. Tests that loop over cases remove their objects and run a frame before the next
// case.
constexpr float Step = 0.02f;

class TripodTest : public SteeredGiantTest {
 protected:
  TripodTest() : SteeredGiantTest(300.0f) {}
  Tripod& Place(float x) { return Spawn<Tripod>("TripodWalker", Vec3{x, 14.0f, 0.0f}); }
  // Body height is measured from this mean rather than from the world's zero, so it follows the
  // feet while one of them is lifted.
  static float FeetMean(const Tripod& t) {
    float sum = 0.0f;
    for (const auto& foot : t.leg) sum += foot->Position().y;
    return sum / static_cast<float>(t.leg.size());
  }
  /// Standing on its feet: the body eased to its height.
  void Settle() { Frames(200, Step); }
};

// No frame runs between placing and the first checks, so the feet, the count and the steering
// window must be right at once; only the body's height is given time to ease.
TEST_F(TripodTest, PlacedItStandsOnItsFeetAndCountsAsASummonedMonster) {
  const int summoned = StatisticsController::MonstersSummoned();
  Tripod& t = Place(6.0f);
  EXPECT_EQ(StatisticsController::MonstersSummoned(), summoned + 1);
  EXPECT_FLOAT_EQ(t.transform().Position().z, Tripod::WalkZ);
  for (const auto& foot : t.leg) EXPECT_NEAR(foot->Position().y, GroundTop, 1e-3f) << "each foot on the ground";
  EXPECT_EQ(menu->window, 2);
  EXPECT_EQ(menu->controllable.Get(), &t);
  Settle();
  EXPECT_NEAR(t.body->Position().y - FeetMean(t), Tripod::StandHeight, 0.05f);
}

TEST_F(TripodTest, WalkingItsFeetStepOneAtATimeInOrderAndStandingTheyStayPut) {
  struct Case {
    float stick;
    bool right;
  } cases[] = {{10.0f, true}, {-10.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stick);
    Tripod& t = Place(0.0f);
    Settle();
    // The expected travel is 10 / 100 * 300 = 30 units to either side, well inside the ground,
    // which reaches 150 each way from the middle.
    const float startX = t.body->Position().x;
    Joystick::movePos = {c.stick, 0.0f};
    std::vector<int> order;
    int previous = t.legToMove, mostMoving = 0;
    std::vector<Vec3> last;
    for (const auto& foot : t.leg) last.push_back(foot->Position());
    for (int i = 0; i < 300; ++i) {
      Frames(1, Step);
      int moving = 0;
      for (size_t k = 0; k < t.leg.size(); ++k) {
        // The small threshold keeps rounding noise from counting as a moving foot.
        if (glm::distance(t.leg[k]->Position(), last[k]) > 1e-4f) ++moving;
        last[k] = t.leg[k]->Position();
      }
      mostMoving = std::max(mostMoving, moving);
      // A change of legToMove means the previous leg's turn is over, so the list holds finished
      // turns in order. The turn still running when the loop ends is not in it.
      if (t.legToMove != previous) order.push_back(previous);
      previous = t.legToMove;
    }
    // Equality also demands that a foot moved at all; a walker sliding along on still feet would
    // give 0.
    EXPECT_EQ(mostMoving, 1) << "never two feet at once";
    ASSERT_GE(order.size(), 6u);
    for (size_t k = 1; k < order.size(); ++k) EXPECT_EQ(order[k], (order[k - 1] + 1) % Tripod::Feet) << k;
    EXPECT_NEAR(t.body->Position().x - startX, c.stick / 100.0f * 300.0f, 0.01f) << "a hundredth of the stick a step";
    EXPECT_EQ(t.faceRight, c.right);
    EXPECT_GT(t.Steps(), 4);

    // Let go: the feet come to rest and then stand still.
    Joystick::movePos = {0.0f, 0.0f};
    // Six seconds let a stride already begun finish before the step count is taken; the next three
    // must add none.
    Frames(300, Step);
    const int steps = t.Steps();
    for (size_t k = 0; k < t.leg.size(); ++k) last[k] = t.leg[k]->Position();
    Frames(150, Step);
    EXPECT_EQ(t.Steps(), steps);
    for (size_t k = 0; k < t.leg.size(); ++k) EXPECT_LT(glm::distance(t.leg[k]->Position(), last[k]), 1e-3f) << k;
    t.Deactivate();
    Frames(1, Step);
  }
}

TEST_F(TripodTest, HoldingBLowersTheBodyByTwoAndAHalfAndTheKneesBend) {
  Tripod& t = Place(0.0f);
  Settle();
  const float standing = t.body->Position().y - FeetMean(t);
  t.ShootBStart();
  Frames(1, Step);
  // After one frame less than 0.5 of the full 2.5 may be gone, which tells easing from a jump.
  EXPECT_GT(t.body->Position().y - FeetMean(t), standing - 0.5f) << "eased, not at once";
  Frames(250, Step);
  EXPECT_NEAR(standing - (t.body->Position().y - FeetMean(t)), 2.5f, 0.05f);
  // Each leg bends at its knee rather than lying straight from hip to foot.
  for (int i = 0; i < Tripod::Feet; ++i) {
    // The shin's origin is the knee joint, and its parent, the thigh, has its origin at the hip
    // end.
    const engine::Transform* knee = t.transform().Find("Body/Hip" + std::to_string(i) + "/Thigh" + std::to_string(i) +
                                                       "/Shin" + std::to_string(i));
    ASSERT_NE(knee, nullptr);
    const Vec3 hip = knee->Parent()->Position(), foot = t.leg[static_cast<size_t>(i)]->Position();
    const Vec3 along = glm::normalize(foot - hip);
    const Vec3 off = knee->Position() - hip;
    // Taking away the part of the offset that runs along the hip-to-foot line leaves the knee's
    // distance from that line. With the line along x and the knee at (1, 3) from the hip, (0, 3)
    // remains, a distance of 3; a straight leg gives 0.
    EXPECT_GT(glm::length(off - along * glm::dot(off, along)), 1.0f) << "leg " << i;
    EXPECT_GT(knee->Position().y, hip.y) << "knee " << i << " stands above its hip";
  }
  t.ShootBStop();
  Frames(250, Step);
  EXPECT_NEAR(t.body->Position().y - FeetMean(t), standing, 0.05f);
}

TEST_F(TripodTest, AFiresABoltFromTheHeadTheWayItFaces) {
  struct Case {
    float stick;
    float direction;
  } cases[] = {{10.0f, 1.0f}, {-10.0f, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stick);
    Tripod& t = Place(0.0f);
    Joystick::movePos = {c.stick, 0.0f};
    // Two seconds of walking set the facing and two at rest follow, so the shot also shows that
    // the facing outlasts the stick's release.
    Frames(100, Step);
    Joystick::movePos = {0.0f, 0.0f};
    Frames(100, Step);
    const double bolts = engine::RunStats::Get("tripod_bolts");
    t.ShootA();
    EXPECT_EQ(engine::RunStats::Get("tripod_bolts"), bolts + 1.0);
    TripodProjectile* bolt = nullptr;
    // Bolts no longer alive are passed over. The case destroys its own bolt at the end, so the
    // next one cannot pick it up here.
    for (TripodProjectile* p : World().FindObjectsOfType<TripodProjectile>())
      if (p->alive) bolt = p;
    ASSERT_NE(bolt, nullptr);
    EXPECT_LT(glm::distance(bolt->transform().Position(), t.shootPoint->Position()), 1e-3f);
    Frames(1, Step);
    const Vec3 v = bolt->gameObject().GetComponent<engine::Rigidbody>()->Velocity();
    EXPECT_NEAR(glm::length(v), TripodProjectile::Speed, 0.5f);
    // Multiplying by the direction lets one bound serve both sides: a leftward -80 times -1 is 80,
    // which passes, while a bolt flying the wrong way comes out negative.
    EXPECT_GT(v.x * c.direction, 75.0f) << "along the way it faces";
    World().Destroy(bolt->gameObject());
    t.Deactivate();
    Frames(1, Step);
  }
}

TEST_F(TripodTest, ABoltGoesOffOnceOnWhateverItTouches) {
  struct Case {
    const char* what;
    int walls;
    bool trigger;
  } cases[] = {{"one wall", 1, false}, {"two walls at once", 2, false}, {"a trigger volume", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<engine::GameObject*> walls;
    for (int i = 0; i < c.walls; ++i) {
      // Each wall is 0.5 high and they stand 0.6 apart, so two of them span 19.75 to 20.25 and
      // 20.35 to 20.85. The bolt flies at 20.3, in the middle of the 0.1 gap, and so meets both
      // together.
      engine::GameObject& wall = Box("Wall", {20.0f, 20.0f + 0.6f * static_cast<float>(i), 0.0f}, Layers::BuildingPiece,
                                     false, {1.0f, 0.5f, 4.0f});
      if (c.trigger) wall.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
      walls.push_back(&wall);
    }
    const double blasts = engine::RunStats::Get("tripod_bolt_blasts");
    // A weak handle: the bolt is gone, its object freed, by the time the frames are run.
    const engine::Ref<engine::GameObject> bolt = World().Instantiate(
        engine::Templates::Get("TripodProjectile"), {10.0f, 20.3f, 0.0f}, engine::AngleAxis(90.0f, {0.0f, 1.0f, 0.0f}));
    // The bolt starts at x 10 and the near faces stand at 19.5; 0.8 s covers the flight, the blast
    // and the removal.
    Frames(40, Step);
    EXPECT_EQ(engine::RunStats::Get("tripod_bolt_blasts"), blasts + 1.0);
    EXPECT_TRUE(!bolt || bolt->IsDestroying()) << "gone after its blast";
    for (engine::GameObject* w : walls) World().Destroy(*w);
    // Lets the destroyed walls leave the scene before the next case builds its own in the same
    // place.
    Frames(1, Step);
  }
}

TEST_F(TripodTest, RemovedItWinksOutAndTheWindowCloses) {
  Tripod& t = Place(0.0f);
  Frames(10, Step);
  // Destruction is deferred, so this reference still holds right after Deactivate, but it must not
  // be used once the next frame has run.
  engine::GameObject& walker = t.gameObject();
  t.Deactivate();
  EXPECT_TRUE(walker.IsDestroying());
  EXPECT_EQ(menu->window, 0);
  EXPECT_EQ(menu->controllable.Get(), nullptr);
  Frames(1, Step);
  EXPECT_NE(World().Find("TripodDespawn"), nullptr) << "its spark burst";
}

}  // namespace
