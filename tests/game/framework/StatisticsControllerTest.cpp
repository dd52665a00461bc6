/*
 * Checks the play statistics: running totals that static getters and setters keep in the key-value
 * store, so most of them need no object in the scene. A component adds the passing of time,
 * gathering real frame time and raising the stored seconds. Writes are passed on: a new play time
 * raises an event, and the totals for weapons, cars and cities move the matching achievements when
 * those controllers exist. Because the totals outlive the scene, the timing tests empty both the
 * store and the world before each case.
 */
#include "game/framework/Statistics/StatisticsController.h"

#include <vector>

#include "engine/scene/SceneManager.h"
#include "tests/game/ProgressFixture.h"

namespace {

using Orvane::Statistics::StatisticsController;

class StatisticsControllerTest : public ProgressTest {};

TEST_F(StatisticsControllerTest, TimePlayedCountsRealSecondsAtAnyTimeScale) {
  // Frames of 1/8 s: the ninth one passes one second (the counter must exceed 1), and the
  // eighth of a second past it counts towards the next.
  for (float scale : {1.0f, 0.2f, 0.0f}) {
    // The seconds are in the store and not in the component, so without this the second case would
    // start from the 3 of the first.
    engine::KeyValueStore::DeleteAll();
    World().Clear(false);
    auto& stats = World().CreateObject("StatisticsController").AddComponent<StatisticsController>();
    // At scale 0 scaled time stands still, so the count can only rise if the component uses
    // unscaled time.
    engine::Time::SetTimeScale(scale);
    // 9 * 0.125 = 1.125 passes 1, so one second is counted and 0.125 is kept. Seven more frames
    // bring the counter to exactly 1.0, which is not yet enough, and the next makes it 1.125
    // again. An eighth is exact in binary, so the comparison at 1.0 is reliable.
    Frames(9, 0.125f);
    EXPECT_EQ(StatisticsController::TimePlayed(), 1) << "time scale " << scale;
    Frames(7, 0.125f);
    EXPECT_EQ(StatisticsController::TimePlayed(), 1) << "time scale " << scale;
    Frames(1, 0.125f);
    EXPECT_EQ(StatisticsController::TimePlayed(), 2) << "time scale " << scale;
    engine::Time::SetTimeScale(1.0f);
    Frames(8, 0.125f);
    EXPECT_EQ(StatisticsController::TimePlayed(), 3) << "after time scale " << scale;
    EXPECT_FLOAT_EQ(stats.timeCounter, 0.125f);
  }
}

TEST_F(StatisticsControllerTest, TimePlayedLosesNoTimeAtAnyFrameRate) {
  // Dropping the fraction past each second lost a frame a second: 118 for 120 s at 60 fps.
  struct Case {
    int fps;
    int seconds;
  } cases[] = {{60, 120}, {30, 120}, {144, 60}, {7, 60}};
  for (const Case& c : cases) {
    engine::KeyValueStore::DeleteAll();
    World().Clear(false);
    World().CreateObject("StatisticsController").AddComponent<StatisticsController>();
    // The extra frame is needed because the counter must exceed 1: at exactly 120 s the last
    // second would still be pending. For 7 fps and 60 s this is 421 frames, about 60.14 s.
    Frames(c.fps * c.seconds + 1, 1.0f / static_cast<float>(c.fps));
    EXPECT_EQ(StatisticsController::TimePlayed(), c.seconds) << c.fps << " fps";
  }
}

TEST_F(StatisticsControllerTest, WritingTimePlayedRaisesTheEvent) {
  std::vector<int> seen;
  // The lambda refers to `seen`, which is declared first and so outlives the subscription even if
  // the test returns early.
  auto subscription = StatisticsController::onTimePlayedUpdatedE.Subscribe([&](int t) { seen.push_back(t); });
  StatisticsController::SetTimePlayed(41);
  World().CreateObject("StatisticsController").AddComponent<StatisticsController>();
  // Nine frames pass one second, so the component reads the stored 41 and writes 42 through the
  // same event.
  Frames(9, 0.125f);
  EXPECT_EQ(seen, (std::vector<int>{41, 42}));
  subscription.Reset();
  // This write comes after the subscription ended, so the list stays at two entries.
  StatisticsController::SetTimePlayed(0);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(StatisticsControllerTest, CountersLiveInTheStoreUnderTheirKeys) {
  // Plain function pointers suffice because the accessors are static; no component is created in
  // this test.
  struct Case {
    const char* key;
    int (*get)();
    void (*set)(int);
  };
  const Case cases[] = {
      {"StatisticTimePlayed", &StatisticsController::TimePlayed, &StatisticsController::SetTimePlayed},
      {"StatisticCitiesDestroyed", &StatisticsController::CitiesDestroyed, &StatisticsController::SetCitiesDestroyed},
      {"StatisticWeaponsFired", &StatisticsController::WeaponsFired, &StatisticsController::SetWeaponsFired},
      {"StatisticMonstersSummoned", &StatisticsController::MonstersSummoned,
       &StatisticsController::SetMonstersSummoned},
      {"StatisticCarsSmashed", &StatisticsController::CarsSmashed, &StatisticsController::SetCarsSmashed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.get(), 0) << c.key;
    c.set(c.get() + 1);  // callers raise a counter by reading, adding 1 and writing back
    c.set(c.get() + 1);
    // The value is read by its key and not through the getter. The key is part of the saved data,
    // so renaming one would lose the totals already stored under it.
    EXPECT_EQ(engine::KeyValueStore::GetInt(c.key), 2) << c.key;
  }
}

TEST_F(StatisticsControllerTest, OneInstanceThatSurvivesSceneLoads) {
  // The scene's set-up adds nothing, so an instance found after the load must have survived it.
  engine::SceneManager::Register("SpineEmpty", [](engine::Scene&) {});
  auto& first = World().CreateObject("StatisticsController").AddComponent<StatisticsController>();
  engine::GameObject& second = World().CreateObject("Duplicate");
  // The first component stays the instance. The later one removes its whole object, which is
  // looked for only after a frame has passed.
  second.AddComponent<StatisticsController>();
  EXPECT_EQ(StatisticsController::instance(), &first);
  Frames(1);
  EXPECT_EQ(World().Find("Duplicate"), nullptr);
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("SpineEmpty"));
  EXPECT_EQ(StatisticsController::instance(), &first);
  // Clearing the world removes even the surviving object, and instance() must then be null and not
  // point at a destroyed component.
  World().Clear(false);
  EXPECT_EQ(StatisticsController::instance(), nullptr);
}

TEST_F(StatisticsControllerTest, CountedAchievementsFollowTheCounters) {
  CreateControllers();
  Achievement& mastery = Find(AchievementType::WEAPONS_MASTERY);
  Achievement& cars = Find(AchievementType::CAR_SMASH);
  ASSERT_GT(mastery.completionCount, 1);

  // One below the goal the achievement follows the count but stays locked; reaching the goal
  // unlocks it within the setter, with no frame in between.
  StatisticsController::SetWeaponsFired(mastery.completionCount - 1);
  EXPECT_EQ(mastery.currentCount, mastery.completionCount - 1);
  EXPECT_FALSE(mastery.IsUnlocked());
  StatisticsController::SetWeaponsFired(mastery.completionCount);
  EXPECT_TRUE(mastery.IsUnlocked());
  EXPECT_TRUE(mastery.Unlocked());

  StatisticsController::SetCarsSmashed(3);
  EXPECT_EQ(cars.currentCount, 3);
  // The monster total must not leak into the car achievement, which stays at 3.
  StatisticsController::SetMonstersSummoned(50);
  EXPECT_EQ(cars.currentCount, 3);

  EXPECT_FALSE(Find(AchievementType::WRECKTONER).IsUnlocked());
  StatisticsController::SetCitiesDestroyed(StatisticsController::CitiesDestroyed() + 1);
  EXPECT_TRUE(Find(AchievementType::WRECKTONER).IsUnlocked());
}

TEST_F(StatisticsControllerTest, CountersReachedWhileClosedUnlockAtStart) {
  // Written straight to the store, so no setter runs and nothing is notified. The controllers have
  // to read the totals when they are created.
  engine::KeyValueStore::SetInt("StatisticCarsSmashed", 5000);
  engine::KeyValueStore::SetInt("StatisticWeaponsFired", 7);
  CreateControllers();
  const Achievement& cars = Find(AchievementType::CAR_SMASH);
  EXPECT_TRUE(cars.IsUnlocked());
  // The achievement's count ends at its goal, whatever larger total the store holds.
  EXPECT_EQ(cars.currentCount, cars.completionCount);
  EXPECT_EQ(Find(AchievementType::WEAPONS_MASTERY).currentCount, 7);
}

TEST_F(StatisticsControllerTest, CountersWorkWithoutAnAchievementsController) {
  // With no achievements to notify, the setters must still store the value and return normally.
  StatisticsController::SetCarsSmashed(1000);
  StatisticsController::SetWeaponsFired(1000);
  StatisticsController::SetCitiesDestroyed(1);
  EXPECT_EQ(StatisticsController::CarsSmashed(), 1000);
}

}  // namespace
