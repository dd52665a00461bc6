// The tentacles' descent to height 31, their stay counted from arrival, their withdrawal
// and reuse; the sandworm's ground heave until its burst, the surge in the water, its end.
#include <gtest/gtest.h>

#include <cmath>

#include "content/terrain/TerrainContent.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/terrain/TerrainDeform.h"
#include "game/terrain/TerrainModify.h"
#include "game/terrain/TerrainWater.h"
#include "game/weapons/monsters/Sandworm.h"
#include "game/weapons/monsters/Tentacles.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec3;
using Orvane::Statistics::StatisticsController;

// Steps the two pooled creatures through frames of 0.02 s and watches their positions, timers, the
// shared camera shake and the terrain's height arrays. Each test takes a copy from the pool, fires
// it, then runs frames or sends its messages by hand until the state it wants to check shows. The
// sandworm tests first build a real terrain, since the heave and the surge are read from the
// ground's and the water's own arrays.
constexpr float Step = 0.02f;
// A tap here is expected to land at world x = 0, so the start position and the ground are checked
// around x = 0.
const engine::Vec2 Centre{400.0f, 300.0f};

class BurrowingCreaturesTest : public WeaponTest {
 protected:
  // The component added here sits on a template and serves only as the pattern for the pool. Tests
  // must work on the returned copy, not on the template.
  template <class T>
  T& Summon(const char* name) {
    engine::GameObject& go = engine::SceneManager::Templates().CreateObject(name);
    T& creature = go.AddComponent<T>();
    return *pool->NewObject(creature, Vec3{0.0f}, engine::QuatIdentity);
  }
};

TEST_F(BurrowingCreaturesTest, TentaclesDescendTo31StayTwoAndAHalfSecondsFromArrivalAndWithdrawToTheirStart) {
  CameraWithInput();
  // The counters are static and may already hold counts, so only the difference across the shot is
  // checked.
  const int summoned = StatisticsController::MonstersSummoned(), fired = StatisticsController::WeaponsFired();
  Tentacles& t = Summon<Tentacles>("Tentacles");
  PointerTo(Centre);
  t.FireWeapon(*input);
  EXPECT_EQ(StatisticsController::MonstersSummoned(), summoned + 1);
  EXPECT_EQ(StatisticsController::WeaponsFired(), fired + 1);
  const Vec3 start = t.transform().Position();
  EXPECT_NEAR(start.y, Tentacles::StartHeight, 1e-4f);
  EXPECT_NEAR(start.x, 0.0f, 1e-3f) << "above the tapped x";

  // -1 marks a moment not reached yet, and 1e9 lets the first height read replace it.
  float time = 0.0f, arrived = -1.0f, left = -1.0f, lowest = 1e9f, mostShake = 0.0f;
  // The 40 s limit, about 2000 steps, ends the loop for tentacles that never withdraw; the
  // assertion after it then fails instead of the test hanging.
  while (time < 40.0f && !t.InPool()) {
    Frames(1, Step);
    time += Step;
    const float y = t.transform().Position().y;
    lowest = std::min(lowest, y);
    mostShake = std::max(mostShake, ShakeManager::_shakeIntensity);
    if (arrived < 0.0f && std::fabs(y - Tentacles::TargetHeight) < Tentacles::Arrived) arrived = time;
    // This runs in the same step that sets the arrival. Had the wait run from the shot, a descent
    // of over 3 s would have used up its 2.5 s, and left - arrived would come out as 0.
    if (arrived > 0.0f && left < 0.0f && t._wait <= 0.0f) left = time;
  }
  ASSERT_TRUE(t.InPool()) << "withdrawn and back in the pool";
  ASSERT_GT(arrived, 0.0f);
  EXPECT_GT(arrived, 3.0f) << "the descent eases, ever slower near the target";
  EXPECT_GT(lowest, Tentacles::TargetHeight - 0.01f) << "never below its target";
  EXPECT_NEAR(left - arrived, 2.5f, 2.0f * Step) << "the stay counts only from arrival";
  EXPECT_GT(mostShake, 0.3f) << "the camera shakes while it is out";
}

TEST_F(BurrowingCreaturesTest, TentaclesTakenFromThePoolAgainStartAfreshAndAPressOnTheInterfaceSummonsNothing) {
  CameraWithInput();
  Tentacles& t = Summon<Tentacles>("Tentacles");
  // These are values a finished run could leave behind. Without a reset, the next use would start
  // with its stay already spent.
  t._wait = -1.0f;
  t._transition = 3.0f;
  t.Recycle();
  Frames(1);
  ASSERT_TRUE(t.InPool());
  Tentacles& again = *pool->NewObject(t, Vec3{0.0f}, engine::QuatIdentity);
  EXPECT_EQ(again._wait, 2.5f);
  EXPECT_EQ(again._transition, 0.0f);

  // Over a button: the copy goes straight back and counts nothing.
  const int summoned = StatisticsController::MonstersSummoned();
  engine::EventSystem::SetSelectedGameObject(&World().CreateObject("Selected"));
  again.FireWeapon(*input);
  Frames(1);
  EXPECT_TRUE(again.InPool());
  EXPECT_EQ(StatisticsController::MonstersSummoned(), summoned);
}

class SandwormTest : public BurrowingCreaturesTest {
 protected:
  void SetUp() override {
    BurrowingCreaturesTest::SetUp();
    RegisterTerrainContent();
    ground = World().Instantiate(engine::Templates::Get("Terrain")).GetComponent<TerrainDeform>();
    // The coastal variant, without a bridge, is built because the surge check needs water.
    ground->GenerateTerrain(false, 3, true);
    water = ground->gameObject().GetComponentInChildren<TerrainWater>();
    if (water && !water->Active()) water->WaterActivate();
    Frames(1, Step);
  }
  /// The ground's height entry nearest to x on the front face.
  float HeightAt(float x) const {
    // A linear search whose strict comparison keeps the lower index on a tie. The index found
    // among the vertices is then used in terrainDensity, so both arrays must run in the same
    // order.
    int best = 0;
    for (int i = 1; i < static_cast<int>(ground->deformVerts.size()); ++i)
      if (std::fabs(ground->DeformVertex(i).x - x) < std::fabs(ground->DeformVertex(best).x - x)) best = i;
    return ground->terrainDensity[static_cast<size_t>(best)];
  }
  float SurgeAt(float x) const {
    int best = 0;
    for (int i = 1; i < water->pointLenth; ++i)
      if (std::fabs(water->PointVertex(i).x - x) < std::fabs(water->PointVertex(best).x - x)) best = i;
    return water->densityInteractions[static_cast<size_t>(best)];
  }
  TerrainDeform* ground = nullptr;
  TerrainWater* water = nullptr;
};

TEST_F(SandwormTest, TheGroundHeavesEveryFrameUntilTheBurstWhichSurgesTheWaterAndTheEndReturnsIt) {
  ASSERT_TRUE(TerrainModify::Instance);
  ASSERT_TRUE(water);
  CameraWithInput();
  const int summoned = StatisticsController::MonstersSummoned();
  Sandworm& worm = Summon<Sandworm>("Sandworm");
  PointerTo(Centre);
  worm.FireWeapon(*input);
  EXPECT_EQ(StatisticsController::MonstersSummoned(), summoned + 1);
  EXPECT_NEAR(worm.transform().Position().y, Sandworm::GroundHeight, 1e-4f);

  // x = 20 is the control point: it must stay exactly equal, while x = 0 must rise.
  const float before = HeightAt(0.0f), far = HeightAt(20.0f);
  Frames(10, Step);
  const float heaved = HeightAt(0.0f);
  EXPECT_GT(heaved, before) << "the ground over it rises while it tunnels";
  EXPECT_LE(heaved, 30.0f) << "within the ground's limits";
  EXPECT_EQ(HeightAt(20.0f), far) << "only the ground near it";

  // The surge is read with no frame run in between, so the message itself must raise the water.
  worm.gameObject().SendMessage("RaiseGround");
  EXPECT_FALSE(worm.raiseGround);
  EXPECT_GT(SurgeAt(0.0f), 0.0f) << "it bursts out with a surge in the water";
  const float atBurst = HeightAt(0.0f);
  Frames(10, Step);
  EXPECT_EQ(HeightAt(0.0f), atBurst) << "no more heaving once it is out";

  worm.gameObject().SendMessage("EndAnimation");
  Frames(1);
  EXPECT_TRUE(worm.InPool());
}

TEST_F(SandwormTest, FiredInThe3DViewItIsNotMoved) {
  CameraWithInput(false);
  Sandworm& worm = Summon<Sandworm>("Sandworm");
  // A place off the origin on all three axes, so a shot that moved the worm along one of them
  // would show.
  worm.transform().SetPosition({7.0f, 3.0f, 2.0f});
  PointerTo(Centre);
  worm.FireWeapon(*input);
  EXPECT_EQ(worm.transform().Position(), (Vec3{7.0f, 3.0f, 2.0f}));
  EXPECT_TRUE(worm.Out());
}

}  // namespace
