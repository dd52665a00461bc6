// The online service as the controller drives it: the online unlocks copied to the local
// achievements, the standing and rows of the leaderboard ("Unranked" before any score), the
// cities-destroyed count raised to the online one, names, the online switch and the screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Device.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/Achievements/UILeaderboard.h"
#include "game/framework/Achievements/UILeaderboardItem.h"
#include "game/framework/Cloud/CloudController.h"
#include "game/framework/Cloud/LocalSocialPlatform.h"
#include "game/framework/Cloud/UIButtonCloud.h"
#include "game/framework/UI/UIToggle.h"
#include "tests/game/ProgressFixture.h"

namespace {

using Orvane::Achievements::UILeaderboard;
using Orvane::Achievements::UILeaderboardItem;
using Orvane::Cloud::CloudLeaderboard;
using Orvane::Cloud::LeaderboardScore;
using Orvane::Cloud::LocalSocialPlatform;

constexpr const char* Board = "leaderboard_cities_destroyed";

class CloudControllerTest : public ProgressTest {
 protected:
  // Creates the controllers and names the board. This comes before SignIn, because signing in
  // already loads the all-time board under this identifier.
  CloudController& Cloud() {
    CreateControllers();
    CloudController& cloud = *CloudController::controller();
    cloud.leaderboardId = Board;
    return cloud;
  }
  /// A leaderboard screen with a row template whose rank text is white.
  UILeaderboard& Screen() {
    engine::GameObject& go = World().CreateObject("Leaderboard");
    go.AddComponent<engine::RectTransform>();
    engine::GameObject& row = World().CreateObject("Row", &go.transform());
    row.AddComponent<engine::RectTransform>();
    auto& item = row.AddComponent<UILeaderboardItem>();
    item.rankText = &World().CreateObject("Rank", &row.transform()).AddComponent<engine::Text>();
    item.scoreText = &World().CreateObject("Score", &row.transform()).AddComponent<engine::Text>();
    // White differs from the place colours, so a row that still has it was left uncoloured.
    item.rankText->color = engine::Color::White();
    // The template stays switched off; Rows counts only active children, so the copies made from
    // it have to be switched on.
    row.SetActive(false);
    auto& screen = go.AddComponent<UILeaderboard>();
    screen.uiLeaderboardItemObj = &row;
    // The two boards have a panel each, so their rows can be counted apart.
    screen.allTimeLeaderboardContentPanel = &World().CreateObject("AllTime", &go.transform()).transform();
    screen.dailyLeaderboardContentPanel = &World().CreateObject("Daily", &go.transform()).transform();
    screen.leaderboardRankAllTime = &World().CreateObject("RankAllTime", &go.transform()).AddComponent<engine::Text>();
    screen.leaderboardRankDaily = &World().CreateObject("RankDaily", &go.transform()).AddComponent<engine::Text>();
    return screen;
  }
  // The rows a panel shows, in child order, so the index is the place on the board. Rows already
  // marked for destruction may still hang there until a frame has run, and are left out.
  static std::vector<UILeaderboardItem*> Rows(const engine::Transform& panel) {
    std::vector<UILeaderboardItem*> rows;
    for (engine::Transform* child : panel.Children())
      if (child->gameObject().ActiveSelf() && !child->gameObject().IsDestroying())
        rows.push_back(child->gameObject().GetComponent<UILeaderboardItem>());
    return rows;
  }
};

TEST_F(CloudControllerTest, OnlineUnlocksAreCopiedToTheLocalAchievementsAfterSignIn) {
  CloudController& cloud = Cloud();
  const Achievement& atlantis = Find(AchievementType::ATLANTIS);
  const Achievement& tourist = Find(AchievementType::THE_TOURIST);
  const Achievement& smash = Find(AchievementType::CAR_SMASH);
  // Atlantis comes twice, completed first and then not. Keeping the later entry would lose the
  // unlock; keeping both would make four achievements instead of three.
  service->achievements = {{atlantis.GPGCID, true, false}, {atlantis.GPGCID, false, false}, {tourist.GPGCID, false, false},
                           {smash.GPGCID, false, false}};
  auto picture = std::make_shared<engine::Texture>(2, 2);
  // Atlantis is fully described, the car smash has neither picture nor points and so needs the
  // local values, and the tourist has no description at all.
  service->descriptions = {{atlantis.GPGCID, "Atlantis", "Drowned it", "Drown a city", picture, 30},
                           {smash.GPGCID, "Car smash", "", "", nullptr, 0}};
  Find(AchievementType::CAR_SMASH).icon = std::make_shared<engine::Texture>(2, 2);
  // Cleared first, so that finding it set afterwards is the work of the sign-in.
  AchievementsController::controller()->AchievementsListPendingRefresh = false;
  ASSERT_FALSE(atlantis.Unlocked());

  // Signing in starts the loads, so everything the service is to answer must be in place by now.
  SignIn();
  EXPECT_TRUE(atlantis.Unlocked()) << "completed online, so unlocked here and stored";
  EXPECT_FALSE(tourist.Unlocked());
  EXPECT_TRUE(AchievementsController::OnlineToOfflineMigrated);
  EXPECT_TRUE(AchievementsController::controller()->AchievementsListPendingRefresh);
  ASSERT_EQ(cloud.RetrieveAchievements().size(), 3u) << "two entries with one identifier make one";
  const auto& first = cloud.RetrieveAchievements()[0];
  EXPECT_TRUE(first.completed) << "the first of the two is kept";
  EXPECT_EQ(first.title, "Atlantis");
  EXPECT_EQ(first.achievedDescription, "Drowned it");
  EXPECT_EQ(first.unachievedDescription, "Drown a city");
  EXPECT_EQ(first.icon, picture);
  EXPECT_EQ(first.points, 30);
  const auto& car = cloud.RetrieveAchievements()[2];
  EXPECT_EQ(car.icon, smash.icon) << "no picture online: the local achievement's icon";
  EXPECT_EQ(car.points, smash.rewardedXp) << "no points online: the local reward";
  EXPECT_EQ(cloud.RetrieveAchievements()[1].points, 0) << "no description: nothing filled";
}

TEST_F(CloudControllerTest, AFreshInstallSignsInOnlyWhenTheSwitchIsPressed) {
  Cloud();
  EXPECT_EQ(service->authenticateCalls, 0);
  engine::GameObject& go = World().CreateObject("CloudButton");
  go.AddComponent<engine::RectTransform>();
  auto& image = go.AddComponent<engine::Image>();
  auto& button = go.AddComponent<engine::Button>();
  auto& cloudButton = go.AddComponent<Orvane::Cloud::UIButtonCloud>();
  // Gives the button a frame to start up and take the colour of the stored switch.
  Frames(1);
  EXPECT_EQ(image.color, Orvane::UI::UIToggle::unselectedColor);

  button.onClick.Invoke();
  EXPECT_TRUE(CloudController::CloudEnabled());
  EXPECT_TRUE(cloudButton.internalStatus);
  EXPECT_EQ(service->authenticateCalls, 1);
  EXPECT_EQ(image.color, Orvane::UI::UIToggle::selectedColor);
  EXPECT_EQ(engine::KeyValueStore::GetInt("CloudEnabled"), 1) << "the stored form stays an integer 1";

  button.onClick.Invoke();
  EXPECT_FALSE(CloudController::CloudEnabled());
  // The default of -1 tells a stored 0 from a value that was never written.
  EXPECT_EQ(engine::KeyValueStore::GetInt("CloudEnabled", -1), 0);
  EXPECT_EQ(service->authenticateCalls, 1) << "switching off signs nobody in";
  // The earlier sign-in may have asked for scores already, so the calls below are measured against
  // this count and not against zero.
  const size_t queries = service->scoreQueries.size();
  CloudController::controller()->LoadAllTimeLeaderboard();
  CloudController::controller()->ShowLeaderboard();
  EXPECT_EQ(service->scoreQueries.size(), queries) << "off stops every later request";
  EXPECT_EQ(service->leaderboardScreens, 0);
}

TEST_F(CloudControllerTest, TheAllTimeLoadRaisesTheLocalCountToTheOnlineOne) {
  struct Case {
    int local;
    long long online;
    int expected;
  };
  // The higher count wins: 57 over 40, but 60 stays over 57. The online score is wider than the
  // local int, so 5,000,000,000 stops at 2,147,483,647 instead of wrapping round, while
  // AllTimeScore keeps the full value.
  const Case cases[] = {{40, 57, 57}, {60, 57, 60}, {0, 5'000'000'000LL, 2147483647}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.online);
    CloudController& cloud = Cloud();
    StatisticsController::SetCitiesDestroyed(c.local);
    const LeaderboardScore own{"recorded-player", 3, c.online, std::to_string(c.online)};
    // The player's own standing is given apart from the list of rows.
    service->scores = {{own}, own};
    SignIn();
    EXPECT_EQ(StatisticsController::CitiesDestroyed(), c.expected);
    EXPECT_EQ(cloud.AllTimeScore, c.online);
    EXPECT_EQ(cloud.AllTimeRank, 3);
    EXPECT_EQ(cloud.AllTimeFormattedScore, std::to_string(c.online));
    EXPECT_EQ(cloud.DailyFormattedScore, "Unranked") << "only the all-time board loads on sign-in";
    // Removes this case's controllers, so that Cloud() builds new ones and no standing carries
    // over.
    World().Clear(false);
  }
}

TEST_F(CloudControllerTest, RowsTakeTheLoadedNamesAndTheIdentifierOtherwise) {
  CloudController& cloud = Cloud();
  service->scores.scores = {{"p1", 1, 90, "90"}, {"p2", 2, 80, "80"}, {"p3", 3, 70, "70"}, {"p4", 4, 60, "60"}};
  service->scores.localUserScore = service->scores.scores[3];
  // Names are missing for p2 and p4, which must show their identifiers, and one belongs to nobody
  // on the board, which must not shift the others.
  service->profiles = {{"p1", "Ada"}, {"p3", "Cy"}, {"someone else", "Eve"}};
  // The screen exists before the sign-in, so its rows can only appear by following the
  // controller's answer.
  UILeaderboard& screen = Screen();
  SignIn();
  // The names are asked for in one request covering the whole board, in the order of the rows, not
  // in one request per row.
  ASSERT_EQ(service->userQueries.size(), 1u);
  EXPECT_EQ(service->userQueries[0], (std::vector<std::string>{"p1", "p2", "p3", "p4"}));
  EXPECT_EQ(cloud.allTimeUserIds, service->userQueries[0]);

  const auto rows = Rows(*screen.allTimeLeaderboardContentPanel);
  ASSERT_EQ(rows.size(), 4u) << "the screen follows the answer";
  const char* texts[] = {"1. Ada", "2. p2", "3. Cy", "4. p4"};
  // Only the first three places have a colour of their own; the fourth keeps the template's white.
  const engine::Color colours[] = {screen.firstPlaceColour, screen.secondPlaceColour, screen.thirdPlaceColour,
                                   engine::Color::White()};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->rankText->text, texts[i]);
    EXPECT_EQ(rows[i]->rankText->color, colours[i]) << texts[i];
    EXPECT_EQ(rows[i]->scoreText->text, service->scores.scores[i].formattedValue);
  }
  EXPECT_EQ(screen.leaderboardRankAllTime->text, "Personal Rank: 4 | 60");
  // Signing in has not loaded the daily board, so it has no rank and shows a dash.
  EXPECT_EQ(screen.leaderboardRankDaily->text, "Personal Rank: - | Unranked");

  // Loading again replaces the rows instead of adding to them.
  screen.LoadLeaderboards();
  // A frame lets the replaced rows go. The daily panel fills here for the first time, from the
  // same scores the service gives for both boards.
  Frames(1);
  EXPECT_EQ(Rows(*screen.allTimeLeaderboardContentPanel).size(), 4u);
  EXPECT_EQ(Rows(*screen.dailyLeaderboardContentPanel).size(), 4u);
}

TEST_F(CloudControllerTest, TheLocalServiceRanksThePlayerOnceAScoreIsPosted) {
  // The platform is swapped before the controllers are made and before the sign-in, so every
  // request of this test goes to the local service.
  CloudController::SetPlatform(std::make_shared<LocalSocialPlatform>());
  CloudController& cloud = Cloud();
  UILeaderboard& screen = Screen();
  SignIn();
  EXPECT_EQ(cloud.AllTimeFormattedScore, "Unranked");
  // Nothing has been posted yet, so signing in gives no row and no rank, rather than a row with a
  // score of 0.
  EXPECT_TRUE(cloud.RetrieveAllTimeLeaderboardScore().empty());
  EXPECT_EQ(screen.leaderboardRankAllTime->text, "Personal Rank: - | Unranked");

  // Posting also loads the board again, which is why the standing and the screen can be checked
  // below without asking for it.
  cloud.AddToLeaderboard(Board, 5);
  EXPECT_TRUE(engine::Log::Contains("Posted Score: 5"));
  cloud.AddToLeaderboard(Board, 3);
  EXPECT_EQ(cloud.AllTimeFormattedScore, "5") << "the best, not the last";
  EXPECT_EQ(cloud.AllTimeRank, 1);
  ASSERT_EQ(cloud.RetrieveAllTimeLeaderboardScore().size(), 1u);
  const CloudLeaderboard& row = cloud.RetrieveAllTimeLeaderboardScore()[0];
  EXPECT_EQ(row.id, LocalSocialPlatform::LocalPlayerId);
  EXPECT_EQ(row.username, engine::Device::UserName());
  EXPECT_EQ(screen.leaderboardRankAllTime->text, "Personal Rank: 1 | 5");
  // The daily standing is loaded on its own; the same posted 5 is the best there too.
  cloud.LoadDailyLeaderboard();
  EXPECT_EQ(cloud.DailyFormattedScore, "5");
}

TEST_F(CloudControllerTest, FailedRequestsChangeNothing) {
  CloudController& cloud = Cloud();
  // Only reports and score loads are made to fail; the sign-in itself goes through, so the
  // requests below are really sent.
  service->reportsSucceed = false;
  service->scoresLoadSucceeds = false;
  SignIn();
  // Counted after the sign-in, which loads the achievements itself; an unlock that succeeded would
  // be followed by another load.
  const int loads = service->achievementLoads;
  cloud.UnlockAchievement("CgkIhZ7r9bcUEAIQCw");
  cloud.AddToLeaderboard(Board, 9);
  EXPECT_EQ(service->achievementLoads, loads) << "a failed unlock loads nothing again";
  EXPECT_FALSE(engine::Log::Contains("Posted Score"));
  EXPECT_EQ(cloud.AllTimeFormattedScore, "Unranked") << "a failed load leaves the standing";
  // Rank 0 goes with "Unranked": the standing is still as it was before any load.
  EXPECT_EQ(cloud.AllTimeRank, 0);

  // Opening the service's own screens does not depend on the failed loads.
  cloud.ShowLeaderboard();
  cloud.ShowNativeAchievements();
  EXPECT_EQ(service->leaderboardScreens, 1);
  EXPECT_EQ(service->achievementsScreens, 1);
  ASSERT_FALSE(service->scoreQueries.empty());
  EXPECT_EQ(service->scoreQueries[0].leaderboardId, Board);
  // The board is asked for ten rows, starting at rank 1.
  EXPECT_EQ(service->scoreQueries[0].count, 10);
  EXPECT_EQ(service->scoreQueries[0].from, 1);
}

}  // namespace
