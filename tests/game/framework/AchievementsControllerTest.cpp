/*
 * Checks achievements from a single record up to the full list, together with the level shown for
 * a total of experience. Records are driven directly or through the controller, and the results
 * are read from their texts, their events, the key-value store and the progress reported to the
 * online service. The store carries unlocks over a restart, so tests that imitate one rebuild the
 * world and the records but leave the store alone. The last two tests need no game world: they
 * check level arithmetic and the consistency of the achievement data.
 */
#include "game/framework/Achievements/AchievementsController.h"

#include <set>
#include <string>
#include <vector>

#include "game/framework/Levels/LevelController.h"
#include "tests/game/ProgressFixture.h"

namespace {

class AchievementsControllerTest : public ProgressTest {};

// Values outside 0 to 100 are clamped: -5 shows as 0 and 250 as 100. The store holds a flag under
// the uid, not the count, so 99 still stores 0 and only reaching 100 stores 1.
TEST_F(AchievementsControllerTest, ProgressIsClampedAndUnlocksAtTheTarget) {
  struct Case {
    int value;
    int shown;
    bool unlocked;
    const char* text;
  };
  const Case cases[] = {
      {-5, 0, false, "0/100"},       {0, 0, false, "0/100"},          {99, 99, false, "99/100"},
      {100, 100, true, "COMPLETED"}, {250, 100, true, "COMPLETED"},
  };
  for (const Case& c : cases) {
    // The cases share one uid, so the unlock stored for 100 would otherwise still be there when
    // 250 is tried.
    engine::KeyValueStore::DeleteAll();
    Achievement a;
    a.uid = "test-achievement";
    a.completionCount = 100;
    int updates = 0, completions = 0;
    // The handlers write to this pass's counters, and the returned subscriptions are declared
    // after them, so they are destroyed first.
    auto u = Achievement::onAchievementUpdatedE.Subscribe([&](Achievement&) { ++updates; });
    auto d = Achievement::onAchievementCompletedE.Subscribe([&](Achievement&) { ++completions; });
    a.InitialiseAchievement();
    a.ValidateAchievement(c.value);
    EXPECT_EQ(a.currentCount, c.shown) << c.value;
    EXPECT_EQ(a.IsUnlocked(), c.unlocked) << c.value;
    EXPECT_EQ(engine::KeyValueStore::GetInt("test-achievement"), c.unlocked ? 1 : 0) << c.value;
    EXPECT_EQ(a.ProgressText(), c.text) << c.value;
    // Initialising and validating together raise two updates, even for -5 and 0, where the shown
    // count never leaves 0.
    EXPECT_EQ(updates, 2) << c.value;
    EXPECT_EQ(completions, c.unlocked ? 1 : 0) << c.value;
  }
}

TEST_F(AchievementsControllerTest, HiddenAchievementsShowQuestionMarksUntilUnlocked) {
  auto& controller = CreateControllers();
  Achievement& hot = Find(AchievementType::HOT_POCKET);
  // The test relies on the achievement data marking this one as hidden. If that changes, it stops
  // here instead of failing further down.
  ASSERT_TRUE(hot.hidden);
  EXPECT_FALSE(hot.ShowsDetails());
  EXPECT_STREQ(Achievement::HiddenText, "???");
  // The reward and progress texts are available while the achievement is still locked. Hiding is
  // decided by ShowsDetails alone, which the caller has to ask.
  EXPECT_EQ(hot.RewardText(), std::to_string(hot.rewardedXp) + " XP");
  EXPECT_EQ(hot.ProgressText(), "0/1");
  controller.FindAndUnlockAchievement(1, AchievementType::HOT_POCKET);
  EXPECT_TRUE(hot.ShowsDetails());
  EXPECT_EQ(hot.TitleKey(), "ACHIEVEMENT_HOT_POCKET_TITLE");
  EXPECT_EQ(hot.DescriptionKey(), "ACHIEVEMENT_HOT_POCKET_DESC");
  const Achievement& open = Find(AchievementType::ATLANTIS);
  ASSERT_FALSE(open.hidden);
  EXPECT_TRUE(open.ShowsDetails());
}

// An unlock made offline is not lost: signing in reports it later. Repeating an unlock, whether it
// was made before or after the sign-in, reports nothing more.
TEST_F(AchievementsControllerTest, UnlockingReportsOnlineOnceAndOnlyWhenSignedIn) {
  auto& controller = CreateControllers();
  controller.FindAndUnlockAchievement(1, AchievementType::KAMIKAZE);
  EXPECT_TRUE(Find(AchievementType::KAMIKAZE).IsUnlocked());
  EXPECT_TRUE(service->reportedProgress.empty()) << "online play is off";

  SignIn();
  int completions = 0;
  // Subscribed after the sign-in, so the one completion counted is POP_ARTIST's first unlock.
  auto d = Achievement::onAchievementCompletedE.Subscribe([&](Achievement&) { ++completions; });
  controller.FindAndUnlockAchievement(1, AchievementType::POP_ARTIST);
  controller.FindAndUnlockAchievement(1, AchievementType::POP_ARTIST);
  controller.FindAndUnlockAchievement(1, AchievementType::KAMIKAZE);
  EXPECT_EQ(completions, 1);
  const std::string popArtist = Find(AchievementType::POP_ARTIST).GPGCID;
  // The sign-in copied the earlier local unlock online; then the new unlock, once.
  const std::vector<std::pair<std::string, double>> expected = {
      {Find(AchievementType::KAMIKAZE).GPGCID, 100.0}, {popArtist, 100.0}};
  // Comparing whole lists checks the order and the absence of duplicates as well as the entries.
  EXPECT_EQ(service->reportedProgress, expected);
}

TEST_F(AchievementsControllerTest, UnlocksAreStoredAndSurviveARestart) {
  auto& controller = CreateControllers();
  controller.FindAndUnlockAchievement(1, AchievementType::FAST_TRAVEL);
  const std::string uid = Find(AchievementType::FAST_TRAVEL).uid;
  EXPECT_EQ(engine::KeyValueStore::GetInt(uid), 1);

  // The controller and the records are both replaced, so the unlock found afterwards can only come
  // from the store. The second achievement, never unlocked, shows that the new records do not
  // simply start out unlocked.
  World().Clear(false);
  AchievementsController::SetAchievementList(BuildAchievements());
  CreateControllers();
  EXPECT_TRUE(Find(AchievementType::FAST_TRAVEL).IsUnlocked());
  EXPECT_FALSE(Find(AchievementType::BLAST_OFF).IsUnlocked());
}

TEST_F(AchievementsControllerTest, OnlineUnlocksAreCopiedOnceForCompletedRecords) {
  auto& controller = CreateControllers();
  CloudController& cloud = *CloudController::controller();
  const Achievement& atlantis = Find(AchievementType::ATLANTIS);
  const Achievement& tourist = Find(AchievementType::THE_TOURIST);
  // An entry marked false is in the online data but not completed, so it must not unlock anything
  // locally.
  cloud.cloudAchievementData = {{atlantis.GPGCID, true}, {tourist.GPGCID, false}, {"", true}};
  AchievementsController::OnlineToOfflineDataMigration();
  EXPECT_TRUE(atlantis.Unlocked());
  EXPECT_FALSE(tourist.Unlocked());
  EXPECT_TRUE(AchievementsController::OnlineToOfflineMigrated);

  // The tourist record is now complete online, but OnlineToOfflineMigrated is already set, so the
  // second call copies nothing.
  cloud.cloudAchievementData = {{tourist.GPGCID, true}};
  AchievementsController::OnlineToOfflineDataMigration();
  EXPECT_FALSE(tourist.Unlocked()) << "once per run";
  // Unlocked is true straight after the copy. IsUnlocked is checked only once the records have
  // been initialised again.
  controller.InitialiseAchievements();
  EXPECT_TRUE(atlantis.IsUnlocked());
}

TEST_F(AchievementsControllerTest, ASecondControllerRemovesItself) {
  auto& first = CreateControllers();
  // The first controller must stay the registered one. The frame that follows gives the second
  // time to leave the world.
  World().CreateObject("Second").AddComponent<AchievementsController>();
  Frames(1);
  EXPECT_EQ(AchievementsController::controller(), &first);
  EXPECT_EQ(World().Find("Second"), nullptr);
  EXPECT_EQ(first.achievements.size(), 22u);
  EXPECT_TRUE(first.AchievementsListPendingRefresh);
}

TEST(LevelControllerTest, LevelFollowsTheTotalExperience) {
  struct Case {
    int total;
    const char* level;
    const char* experience;
  };
  // Each level takes 150: a total of 449 is two full levels and 149 left over, so it shows level 3
  // with 149/150.
  const Case cases[] = {{0, "Level 1", "0/150"}, {150, "Level 2", "0/150"}, {449, "Level 3", "149/150"}};
  Orvane::Levels::LevelController level;
  for (const Case& c : cases) {
    level.Reset();
    level.AddExperience(c.total);
    level.CalculateExperience();
    EXPECT_EQ(level.LevelText(), c.level) << c.total;
    EXPECT_EQ(level.ExperienceText(), c.experience) << c.total;
    // Calculating must start from the total each time. Working on the remainder left by the
    // previous call would change the level here.
    level.CalculateExperience();  // filling the screen twice shows the same level
    EXPECT_EQ(level.LevelText(), c.level) << c.total;
    EXPECT_EQ(level.ExperienceText(), c.experience) << c.total;
  }
}

TEST(AchievementDataTest, OneWellFormedAchievementPerType) {
  const auto list = BuildAchievements();
  ASSERT_EQ(list.size(), static_cast<std::size_t>(Orvane::Achievements::AchievementTypeCount));
  // Sets drop duplicates, so a set as large as the list proves that no two achievements share that
  // value.
  std::set<int> types;
  std::set<std::string> uids, onlineIds, keys;
  const std::set<Orvane::Achievements::AchievementType> counted = {
      Orvane::Achievements::AchievementType::CAR_SMASH, Orvane::Achievements::AchievementType::WEAPONS_MASTERY};
  for (const auto& a : list) {
    types.insert(static_cast<int>(a->achievementType));
    EXPECT_EQ(a->uid.size(), 32u) << a->name;
    uids.insert(a->uid);
    onlineIds.insert(a->GPGCID);
    keys.insert(a->TitleKey());
    EXPECT_GT(a->rewardedXp, 0) << a->name;
    // One-off events report 1, so only the counted ones may ask for more.
    if (counted.count(a->achievementType)) EXPECT_GT(a->completionCount, 1) << a->name;
    else EXPECT_EQ(a->completionCount, 1) << a->name;
  }
  EXPECT_EQ(types.size(), list.size());
  EXPECT_EQ(uids.size(), list.size());
  EXPECT_EQ(onlineIds.size(), list.size());
  EXPECT_EQ(keys.size(), list.size());
  // These two pin the order of the list as well as the way a title key is built from a name.
  EXPECT_EQ(list.front()->TitleKey(), "ACHIEVEMENT_WRECKTONER_TITLE");
  EXPECT_EQ(list[14]->TitleKey(), "ACHIEVEMENT_I_AM_THE_CAPTAIN_NOW_TITLE");
}

}  // namespace
