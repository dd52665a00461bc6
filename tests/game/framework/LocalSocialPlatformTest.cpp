// The service of a machine that reaches none: the leaderboard it answers from the scores kept
// (the best in the asked time scope, nothing before a score), and what it keeps across a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/achievements/Achievements.h"
#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/Achievements/AchievementsController.h"
#include "game/framework/Cloud/LocalSocialPlatform.h"
#include "tests/game/GameTestFixture.h"

namespace {

using Orvane::Cloud::LeaderboardQuery;
using Orvane::Cloud::LeaderboardScores;
using Orvane::Cloud::LocalSocialPlatform;
using Orvane::Cloud::PlatformAchievement;
using Orvane::Cloud::TimeScope;
using Clock = std::chrono::system_clock;
using std::chrono::hours;

constexpr const char* Board = "leaderboard_cities_destroyed";

// The achievement list is static and is what the platform answers from, so it is filled before
// each test and emptied afterwards.
class LocalSocialPlatformTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Orvane::Achievements::AchievementsController::SetAchievementList(BuildAchievements());
  }
  void TearDown() override {
    GameTest::TearDown();
    Orvane::Achievements::AchievementsController::SetAchievementList({});
  }
  /// A platform on a clock the test moves, signed in.
  std::unique_ptr<LocalSocialPlatform> SignedIn() {
    // The clock reads the fixture's member at each call, not a copy, so a test can move the time
    // after the platform was made. The platform must not outlive the fixture.
    auto platform = std::make_unique<LocalSocialPlatform>([this] { return now; });
    platform->Authenticate(nullptr);
    return platform;
  }
  // Runs one query and hands back its result. The callback has to be called before LoadScores
  // returns, because the answer is a local variable. An empty result means the query failed; a
  // player without a score gives an answer whose localUserScore is empty.
  static std::optional<LeaderboardScores> Query(LocalSocialPlatform& platform, TimeScope scope, int from = 1) {
    LeaderboardQuery query;
    query.leaderboardId = Board;
    query.timeScope = scope;
    query.from = from;
    std::optional<LeaderboardScores> answer;
    platform.LoadScores(query, [&](bool success, LeaderboardScores scores) {
      if (success) answer = std::move(scores);
    });
    return answer;
  }
  static std::vector<PlatformAchievement> Achievements(LocalSocialPlatform& platform) {
    std::vector<PlatformAchievement> loaded;
    platform.LoadAchievements([&](std::vector<PlatformAchievement> list) { loaded = std::move(list); });
    return loaded;
  }

  Clock::time_point now = Clock::from_time_t(1'830'000'000);  // an afternoon in 2027
};

struct Post {
  int hoursAgo;
  long long value;
};

// The standing and the rows are checked apart, because a query that starts below the player's rank
// has no rows but still reports the standing.
struct LeaderboardCase {
  const char* what;
  std::vector<Post> posts;
  TimeScope scope;
  int from;
  std::optional<long long> best;  // none: unranked
  size_t rows;
};

TEST_F(LocalSocialPlatformTest, LeaderboardAnswersThePlayersBestInTheAskedScope) {
  // Scores posted some days ago are a whole number of days earlier, so "today" is the same
  // calendar day in any time zone.
  const LeaderboardCase cases[] = {
      {"nothing posted", {}, TimeScope::AllTime, 1, std::nullopt, 0},
      {"the best of three, not the last", {{0, 3}, {0, 7}, {0, 5}}, TimeScope::AllTime, 1, 7, 1},
      {"today leaves out earlier days", {{72, 9}, {0, 4}, {0, 2}}, TimeScope::Today, 1, 4, 1},
      {"all time keeps them", {{72, 9}, {0, 4}}, TimeScope::AllTime, 1, 9, 1},
      {"the week keeps three days ago", {{72, 9}, {0, 4}}, TimeScope::Week, 1, 9, 1},
      {"the week leaves out ten days ago", {{240, 9}, {0, 4}}, TimeScope::Week, 1, 4, 1},
      {"nothing posted today", {{72, 9}}, TimeScope::Today, 1, std::nullopt, 0},
      {"rows from rank 2: the standing still comes", {{0, 7}}, TimeScope::AllTime, 2, 7, 0},
      {"scores beyond 32 bits", {{0, 5'000'000'000LL}}, TimeScope::AllTime, 1, 5'000'000'000LL, 1},
  };
  // The posts below move the clock, so the present is remembered here.
  const Clock::time_point today = now;
  for (const LeaderboardCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The scores are kept in the static store, so a new platform alone would still see those of
    // the previous case.
    engine::KeyValueStore::DeleteAll();
    auto platform = SignedIn();
    for (const Post& p : c.posts) {
      // The clock is set back for each post, because the platform stamps a score with its own
      // time. 72 hours is exactly three days, outside today but within the week; 240 hours is ten
      // days and outside both.
      now = today - hours(p.hoursAgo);
      bool posted = false;
      platform->ReportScore(p.value, Board, [&](bool success) { posted = success; });
      EXPECT_TRUE(posted);
    }
    // The scope is measured from the time of the query, so the clock returns to the present before
    // asking.
    now = today;
    const auto answer = Query(*platform, c.scope, c.from);
    ASSERT_TRUE(answer) << "a query of a signed-in player succeeds, scores or not";
    ASSERT_EQ(answer->scores.size(), c.rows);
    ASSERT_EQ(answer->localUserScore.has_value(), c.best.has_value());
    if (!c.best) continue;
    EXPECT_EQ(answer->localUserScore->value, *c.best);
    // The formatted value is plain digits with no grouping. The case of 5,000,000,000 would show a
    // narrowing to 32 bits in the value and in the text.
    EXPECT_EQ(answer->localUserScore->formattedValue, std::to_string(*c.best));
    EXPECT_EQ(answer->localUserScore->rank, 1);
    EXPECT_EQ(answer->localUserScore->userId, LocalSocialPlatform::LocalPlayerId);
    if (c.rows == 1) EXPECT_EQ(answer->scores[0].value, *c.best);
  }
}

TEST_F(LocalSocialPlatformTest, NothingIsAnsweredOrKeptBeforeSignIn) {
  // Built directly, not through SignedIn, which would authenticate at once.
  LocalSocialPlatform platform([this] { return now; });
  // It starts as true so that the first refusal has to come from a callback that really ran.
  bool accepted = true;
  platform.ReportScore(5, Board, [&](bool success) { accepted = success; });
  EXPECT_FALSE(accepted);
  platform.ReportProgress("CgkIhZ7r9bcUEAIQEQ", 100.0, [&](bool success) { accepted = success; });
  EXPECT_FALSE(accepted);
  EXPECT_FALSE(Query(platform, TimeScope::AllTime)) << "a query before sign-in fails";
  EXPECT_TRUE(Achievements(platform).empty());
  EXPECT_EQ(platform.LocalUserId(), "");

  platform.Authenticate(nullptr);
  EXPECT_EQ(platform.LocalUserId(), LocalSocialPlatform::LocalPlayerId);
  // This query succeeds, so the missing score shows that the refused one was not held back and
  // added at sign-in.
  const auto answer = Query(platform, TimeScope::AllTime);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->localUserScore) << "the refused score was not kept";
}

TEST_F(LocalSocialPlatformTest, AchievementsAndScoresSurviveARestart) {
  // The process id keeps test runs at the same time out of each other's directory, and anything
  // left under that name is removed first.
  const auto dir = std::filesystem::temp_directory_path() / ("rubbletown_local_social_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  engine::KeyValueStore::Open(dir);
  const std::string atlantis = "CgkIhZ7r9bcUEAIQCw", fastTravel = "CgkIhZ7r9bcUEAIQEQ";
  {
    // This platform is gone before the store is closed, so what the next one knows can only come
    // from the store.
    auto platform = SignedIn();
    platform->ReportProgress(atlantis, 100.0, nullptr);
    platform->ReportProgress(fastTravel, 40.0, nullptr);
    platform->ReportScore(12, Board, nullptr);
    platform->ReportScore(30, Board, nullptr);
    platform->ReportProgress(atlantis, 10.0, nullptr);  // progress never goes back
  }
  engine::KeyValueStore::Close();  // the game quits
  // Opening the same directory again makes the store read back what was written to disk.
  engine::KeyValueStore::Open(dir);
  auto platform = SignedIn();
  const auto achievements = Achievements(*platform);
  EXPECT_EQ(achievements.size(), 22u) << "the game's list, by online id";
  // Only the one reported at 100 is complete. The other stopped at 40, and the later report of 10
  // did not undo the first.
  for (const PlatformAchievement& a : achievements) EXPECT_EQ(a.completed, a.id == atlantis) << a.id;
  auto answer = Query(*platform, TimeScope::AllTime);
  ASSERT_TRUE(answer && answer->localUserScore);
  EXPECT_EQ(answer->localUserScore->value, 30);
  EXPECT_EQ(LocalSocialPlatform::History(Board).size(), 2u);

  // A damaged entry costs only itself.
  engine::KeyValueStore::SetString(std::string("LocalSocial.Score.") + Board + ".1", "not a score");
  // Cleared so that the message looked for below can only come from what follows.
  engine::Log::ClearCaptured();
  answer = Query(*platform, TimeScope::AllTime);
  ASSERT_TRUE(answer && answer->localUserScore);
  EXPECT_EQ(answer->localUserScore->value, 12);
  EXPECT_TRUE(engine::Log::Contains("damaged"));
  platform->ReportScore(20, Board, nullptr);
  // The two readable entries are 12 and 20. The damaged one is passed over but keeps its number,
  // so the new score does not take its place.
  EXPECT_EQ(LocalSocialPlatform::History(Board).size(), 2u) << "the next score goes after the damaged one";
  EXPECT_EQ(Query(*platform, TimeScope::AllTime)->localUserScore->value, 20);
  engine::KeyValueStore::Close();
  std::filesystem::remove_all(dir);
}

TEST_F(LocalSocialPlatformTest, ADamagedCountNeitherHidesNorStallsTheScores) {
  // Two scores kept; the count beside them as a damaged store may hold it.
  struct Case {
    const char* what;
    int count;
    size_t before;  // entries History gives before the next score
  };
  // The count is an upper bound for reading, and a missing entry ends the reading as well. With a
  // count of 1 only the first entry is read; with two billion it still stops after the second; a
  // negative count reads none.
  const Case cases[] = {
      {"the count as written", 2, 2},
      {"a count short of the entries", 1, 1},
      {"a count far beyond them", 2'000'000'000, 2},
      {"the largest count", std::numeric_limits<int>::max(), 2},
      {"a negative count", -5, 0},
  };
  const std::string prefix = std::string("LocalSocial.Score.") + Board + ".";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::KeyValueStore::DeleteAll();
    // An entry is text with three fields separated by blanks: the seconds, the day and the score.
    // The seconds here equal the fixture's clock.
    engine::KeyValueStore::SetString(prefix + "0", "1830000000 2027-12-28 12");
    engine::KeyValueStore::SetString(prefix + "1", "1830000000 2027-12-28 30");
    engine::KeyValueStore::SetInt(prefix + "Count", c.count);
    auto platform = SignedIn();
    EXPECT_EQ(LocalSocialPlatform::History(Board).size(), c.before);
    bool posted = false;
    platform->ReportScore(50, Board, [&](bool success) { posted = success; });
    EXPECT_TRUE(posted);
    const auto history = LocalSocialPlatform::History(Board);
    // The next number comes from the entries read, not from the stored count. With a count of 1
    // the 50 replaces the 30 and the history is 12 and 50; with the largest int nothing is added
    // to that count, so it cannot overflow, and 3 is stored.
    ASSERT_EQ(history.size(), c.before + 1) << "the new score follows the entries History read";
    EXPECT_EQ(history.back().value, 50);
    EXPECT_EQ(engine::KeyValueStore::GetInt(prefix + "Count"), static_cast<int>(c.before + 1)) << "the count is mended";
    // 50 is above both older scores, so it is the best in each case, whatever the damaged count
    // hid.
    EXPECT_EQ(Query(*platform, TimeScope::AllTime)->localUserScore->value, 50);
  }
}

TEST_F(LocalSocialPlatformTest, DescriptionsAndTheOwnScreens) {
  auto platform = SignedIn();
  std::vector<Orvane::Cloud::AchievementDescription> descriptions;
  platform->LoadAchievementDescriptions([&](auto list) { descriptions = std::move(list); });
  ASSERT_EQ(descriptions.size(), 22u);
  EXPECT_EQ(descriptions[0].id, "CgkIhZ7r9bcUEAIQAQ");
  EXPECT_EQ(descriptions[0].points, 50) << "the reward of the game's own achievement";

  int opened = 0;
  // The hook is static and captures a local counter by reference, so it has to be cleared before
  // the test ends. The second call then checks that showing the screen without a hook leaves the
  // counter at 1.
  LocalSocialPlatform::leaderboardScreen = [&] { ++opened; };
  platform->ShowLeaderboardUI();
  LocalSocialPlatform::leaderboardScreen = nullptr;
  platform->ShowLeaderboardUI();  // no window in this scene: nothing, one log line
  EXPECT_EQ(opened, 1);
}

}  // namespace
