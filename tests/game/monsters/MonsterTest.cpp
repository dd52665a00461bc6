// The walking monster: where it comes in, where it stops, the beam's window, walking on
// and leaving back to the pool; its footfall and beam events.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Transform.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/weapons/monsters/Monster.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec3;
using Orvane::Statistics::StatisticsController;

// Walks one pooled monster at a time across the scene in 0.02 s steps, from its entry on the right
// to a target, through the beam, and out on the left. The tests read its state from its own
// fields, with _playSound as the sign that it stands at the target, and send the beam, footfall
// and walk-on messages by hand. Camera shake is a shared static value, so it is zeroed before a
// single event is measured.
constexpr float Step = 0.02f;
const engine::Vec2 Centre{400.0f, 300.0f};

class MonsterTest : public WeaponTest {
 protected:
  // Takes a copy from the pool; the monster added to the template is only its pattern.
  Monster& Summon() {
    engine::GameObject& go = engine::SceneManager::Templates().CreateObject("Monster");
    Monster& m = go.AddComponent<Monster>();
    return *pool->NewObject(m, Vec3{0.0f}, engine::QuatIdentity);
  }
};

TEST_F(MonsterTest, ItComesInFromTheRightFacingLeftAndCountsAsASummonedMonster) {
  CameraWithInput();
  const int summoned = StatisticsController::MonstersSummoned();
  Monster& m = Summon();
  PointerTo(Centre);
  m.FireWeapon(*input);
  EXPECT_EQ(m.transform().Position(), (Vec3{Monster::EnterX, Monster::WalkY, Monster::WalkZ}));
  EXPECT_LT(m.transform().Forward().x, -0.999f) << "facing -x";
  EXPECT_NEAR(m._target.x, 0.0f, 1e-3f);
  EXPECT_EQ(StatisticsController::MonstersSummoned(), summoned + 1);
  EXPECT_EQ(m.SkyColour(), engine::Color(2.0f, 1.0f, 0.0f, 1.0f));
}

TEST_F(MonsterTest, WhereItStopsAndWhetherItEverBeams) {
  struct Case {
    const char* name;
    float targetX;
    bool walks;     // its first step is the walk (3.3 a second), not the ease onto the target
    bool reaches;   // it stands at the target and plays the beam-start sound
  } cases[] = {
      {"the middle", 0.0f, true, true},
      {"near its start: it eases from the first step", 29.5f, false, true},
      {"past the left edge: back in the pool first", -38.6f, true, false},
  };
  CameraWithInput();
  for (const Case& c : cases) {
    Monster& m = Summon();
    PointerTo(Centre);
    m.FireWeapon(*input);
    // Firing sets the target from the pointer, so the case's own target must be written after the
    // shot.
    m._target.x = c.targetX;
    Frames(1, Step);
    // Entry is on the right and the walk goes towards -x, so the distance covered is positive. A
    // walking step is 3.3 * 0.02 = 0.066, while an easing one must stay under half of that, 0.033.
    const float first = Monster::EnterX - m.transform().Position().x;
    if (c.walks)
      EXPECT_NEAR(first, Monster::WalkSpeed * Step, 1e-3f) << c.name;
    else
      EXPECT_LT(first, Monster::WalkSpeed * Step * 0.5f) << c.name;
    bool stood = false;
    // 2000 steps are 40 s. The loop also ends when the monster goes back to the pool, which leaves
    // stood false for the target past the edge.
    for (int i = 0; i < 2000 && !m.InPool() && !stood; ++i) {
      Frames(1, Step);
      stood = m._playSound;
    }
    EXPECT_EQ(stood, c.reaches) << c.name;
    if (c.reaches) EXPECT_LT(std::fabs(m.transform().Position().x - c.targetX), 0.5f) << c.name;
    else EXPECT_TRUE(m.InPool()) << c.name;
    // Ends this case's monster, and the frame lets the pool take it back before the next one is
    // summoned.
    m.Recycle();
    Frames(1);
  }
}

TEST_F(MonsterTest, TheBeamFlashesWhileItsAnimationHoldsItOnThenItWalksOnAndLeavesOnce) {
  CameraWithInput();
  Monster& m = Summon();
  PointerTo(Centre);
  m.FireWeapon(*input);
  for (int i = 0; i < 2000 && !m._playSound; ++i) Frames(1, Step);
  ASSERT_TRUE(m._playSound) << "standing at the target";
  const float beforeBeam = ShakeManager::_shakeIntensity;
  Frames(5, Step);
  EXPECT_FALSE(m._beamFiring);
  EXPECT_LE(ShakeManager::_shakeIntensity, beforeBeam) << "no flashes before the beam starts";

  m.gameObject().SendMessage("BeamState");
  EXPECT_TRUE(m._beamFiring);
  ShakeManager::_shakeIntensity = 0.0f;
  Frames(1, Step);
  EXPECT_GT(ShakeManager::_shakeIntensity, 0.1f) << "the first flash comes in the beam's first step";
  // The same message switches the beam on and off, so the second one ends it.
  m.gameObject().SendMessage("BeamState");
  EXPECT_FALSE(m._beamFiring);

  // A footfall names its foot; a foot it has no dust for is harmless.
  ShakeManager::_shakeIntensity = 0.0f;
  m.gameObject().SendMessage("WalkShake", engine::MessageArgument{.intParameter = 7});
  EXPECT_NEAR(ShakeManager::_shakeIntensity, 0.35f, 1e-4f);

  m.gameObject().SendMessage("ContinueWalking");
  // The target lies one unit past LeaveX, so the monster crosses that line before it could come to
  // a stand.
  EXPECT_EQ(m._target.x, Monster::LeaveX - 1.0f);
  for (int i = 0; i < 3000 && !m.InPool(); ++i) Frames(1, Step);
  EXPECT_TRUE(m.InPool()) << "left on the left";
  EXPECT_FALSE(m.alive);
}

}  // namespace
