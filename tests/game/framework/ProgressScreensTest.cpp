// The achievements and statistics screens of the menu: what they show comes from the store,
// in the player's language, and the level follows the unlocked achievements.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/AchievementsWindow.h"
#include "content/scenes/StatisticsWindow.h"
#include "content/scenes/UiBuild.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/Achievements/UIAchievement.h"
#include "game/framework/Levels/LevelController.h"
#include "game/framework/Localisation/LocalisationController.h"
#include "game/framework/Statistics/UIStatistic.h"
#include "tests/game/ProgressFixture.h"

namespace {

using Orvane::Achievements::UIAchievement;
using Orvane::Achievements::UIAchievementItem;
using Orvane::Localisation::Language;
using Orvane::Localisation::LocalisationController;
using Orvane::Statistics::UIStatistic;

// Opens the menu's screens by pressing their buttons and compares the texts, sliders and colours
// found in the scene with values the tests wrote to the key-value store. Rows and buttons are
// looked up by name, so renaming one breaks the tests that use it. SetUp supplies the language and
// level controllers and a canvas; a test that builds a window calls CreateControllers first.
class ProgressScreensTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    World().CreateObject("LocalisationController").AddComponent<LocalisationController>();
    World().CreateObject("LevelController").AddComponent<Orvane::Levels::LevelController>();
    canvas = &UiBuild::Canvas(World(), "Canvas", 0).transform();
  }
  void Press(const char* name) {
    engine::GameObject* go = World().Find(name);
    ASSERT_NE(go, nullptr) << name;
    go->GetComponent<engine::Button>()->onClick.Invoke();
    // Long enough for a window to grow and pop its contents in, or the reverse.
    Frames(60);
  }
  /// What a text shows, in its right-to-left copy when that is the one switched on.
  static std::string Shown(const engine::Text* text) {
    if (!text) return "(none)";
    // The first active child that carries a Text wins. An inactive copy is passed over, and with
    // no such child the text's own string is returned.
    for (engine::Transform* child : text->transform().Children())
      if (child->gameObject().ActiveSelf())
        if (auto* rtl = child->gameObject().GetComponent<engine::Text>()) return rtl->text;
    return text->text;
  }
  static std::string ValueOf(const char* row) {
    engine::GameObject* go = engine::SceneManager::Active().Find(row);
    // A missing row or value comes back as a placeholder, so the comparison fails with a readable
    // message where a null pointer would have crashed the run.
    if (!go) return "(no row)";
    auto* value = go->transform().Find("Value");
    return value ? value->gameObject().GetComponent<engine::Text>()->text : "(no value)";
  }
  engine::Transform* canvas = nullptr;
};

struct TimeCase {
  int seconds;
  const char* english;
};

TEST_F(ProgressScreensTest, TimePlayedReadsDaysThenAClock) {
  // 93784 is 86400 + 7200 + 180 + 4, hence one day and 02:03:04. 86399 is the last second before
  // the day count rises, 100 days shows that the count is not cut to two digits, and a negative
  // time reads as zero.
  const TimeCase cases[] = {{0, "0d 00:00:00"},         {59, "0d 00:00:59"},   {3600, "0d 01:00:00"},
                            {93784, "1d 02:03:04"},     {86399, "0d 23:59:59"}, {8640000, "100d 00:00:00"},
                            {-5, "0d 00:00:00"}};
  for (const TimeCase& c : cases) EXPECT_EQ(UIStatistic::FormatTimePlayed(c.seconds), c.english) << c.seconds;
  // The day's letter is the language's.
  LocalisationController::controller->SetLocalisation(Language::Russian);
  EXPECT_EQ(UIStatistic::FormatTimePlayed(93784), "1 д 02:03:04");
}

TEST_F(ProgressScreensTest, TheStatisticsScreenShowsTheStoreAndTicksWhileOpen) {
  CreateControllers();
  BuildStatisticsWindow(World(), *canvas);
  // The store is filled after the window is built but before it is opened, so the numbers must be
  // read on opening or later.
  engine::KeyValueStore::SetInt("StatisticCitiesDestroyed", 4);
  engine::KeyValueStore::SetInt("StatisticWeaponsFired", 250);
  engine::KeyValueStore::SetInt("StatisticMonstersSummoned", 3);
  engine::KeyValueStore::SetInt("StatisticCarsSmashed", 12);
  engine::KeyValueStore::SetInt("StatisticTimePlayed", 93783);
  engine::GameObject* open = World().Find("StatisticsButton");
  ASSERT_NE(open, nullptr);
  // Invoked directly because Press would run 60 frames. The clock is read after 30 frames and
  // again after 70, one reading on each side of a single tick from 93783 to 93784.
  open->GetComponent<engine::Button>()->onClick.Invoke();
  Frames(30);
  EXPECT_EQ(ValueOf("StatisticTimePlayed"), "1d 02:03:03");
  EXPECT_EQ(ValueOf("StatisticCitiesDestroyed"), "4");
  EXPECT_EQ(ValueOf("StatisticWeaponsFired"), "250");
  EXPECT_EQ(ValueOf("StatisticMonstersSummoned"), "3");
  EXPECT_EQ(ValueOf("StatisticCarsSmashed"), "12");
  // The clock ticks on while it is open.
  Frames(40);
  EXPECT_EQ(ValueOf("StatisticTimePlayed"), "1d 02:03:04");
  // Closed, it leaves the clock alone.
  Press("StatisticsWindowClose");
  Frames(60);
  const std::string shownWhenClosed = ValueOf("StatisticTimePlayed");
  Frames(120);
  EXPECT_EQ(ValueOf("StatisticTimePlayed"), shownWhenClosed);
}

// sliderValue is the slider's raw value: a counter at 37 of 100 expects 37, not 0.37. locked
// decides the overlay, the icon and the colour together.
struct LineCase {
  const char* line;
  const char* title;
  const char* progress;
  float sliderValue;
  bool locked;
};

TEST_F(ProgressScreensTest, TheAchievementListShowsWhatTheStoreHolds) {
  CreateControllers();
  // Unlocked before this start: one plain, one hidden; a counter part of the way.
  engine::KeyValueStore::SetInt(Find(AchievementType::WRECKTONER).uid, 1);
  engine::KeyValueStore::SetInt(Find(AchievementType::KAMIKAZE).uid, 1);
  // Car Smash's line takes its progress from the cars statistic, so no achievement key is written
  // for it.
  engine::KeyValueStore::SetInt("StatisticCarsSmashed", 37);
  BuildAchievementsWindow(World(), *canvas);
  Press("AchievementsButton");

  const LineCase cases[] = {
      {"AchievementWrecktoner", "Wrecktoner", "COMPLETED", 1.0f, false},
      {"AchievementKamikaze", "Kamikaze", "COMPLETED", 1.0f, false},
      {"AchievementCar_Smash", "Car Smash", "37/100", 37.0f, true},
      {"AchievementUntouchable", "???", "0/1", 0.0f, true},
      {"AchievementThe_Tourist", "The Tourist", "0/1", 0.0f, true},
  };
  UIAchievement* screen = UIAchievement::instance.Get();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->uiAchievementObjects.size(), 22u);
  for (const LineCase& c : cases) {
    engine::GameObject* line = World().Find(c.line);
    ASSERT_NE(line, nullptr) << c.line;
    auto* item = line->GetComponent<UIAchievementItem>();
    EXPECT_EQ(Shown(item->titleText.Get()), c.title) << c.line;
    EXPECT_EQ(item->progressSliderText->text, c.progress) << c.line;
    EXPECT_FLOAT_EQ(item->progressSlider->Value(), c.sliderValue) << c.line;
    EXPECT_EQ(item->lockOverlay->gameObject().ActiveSelf(), c.locked) << c.line;
    EXPECT_EQ(item->achievementIcon->gameObject().ActiveSelf(), !c.locked) << c.line;
    // Locked is tested first, so the secret colour is left for an unlocked hidden line. Wrapping
    // the name in std::string compares the characters; two char pointers would compare addresses.
    EXPECT_EQ(item->achievementColour->color, c.locked ? screen->lockedColour : c.line == std::string("AchievementKamikaze")
                                                                                    ? screen->secretColour
                                                                                    : screen->unlockedColour)
        << c.line;
  }
  // Wrecktoner's 50 and Kamikaze's 50: level 1, 100 of 150; the same when opened again.
  for (int open = 0; open < 2; ++open) {
    // The checks come before the close and reopen, so pass 0 sees the first opening and pass 1 the
    // second. Each pass ends with the window open again, which is how the checks after the loop
    // find it.
    EXPECT_EQ(screen->currentLevelText->text, "Level 1") << open;
    EXPECT_EQ(screen->experienceText->text, "100/150") << open;
    EXPECT_FLOAT_EQ(screen->experienceSlider->Value(), 100.0f) << open;
    Press("AchievementsWindowClose");
    Press("AchievementsButton");
  }
  EXPECT_EQ(screen->uiAchievementObjects.size(), 22u);
  EXPECT_EQ(screen->achievementContentPanel->transform().ChildCount(), 22) << "the old lines are gone";

  // In Hebrew the same lines read right to left, from the tables.
  LocalisationController::controller->SetLocalisation(Language::Hebrew);
  Frames(2);
  // Looked up again because the lines found in the loop belong to an earlier opening.
  engine::GameObject* tourist = World().Find("AchievementThe_Tourist");
  ASSERT_NE(tourist, nullptr);
  EXPECT_EQ(Shown(tourist->GetComponent<UIAchievementItem>()->titleText.Get()), "התייר");
  EXPECT_EQ(screen->currentLevelText->text, "שלב 1");
}

}  // namespace
