// The leaderboard demo through the executable: online play switched on in the menu, a nuked
// city restarted (its score posted to the local service), and the board shows the player first.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/apps/DemoRun.h"

namespace {

TEST(LeaderboardDemoTest, AWreckedCityPutsThePlayerFirstOnTheBoard) {
  const auto script = DemoRun::Demo("leaderboard.txt");
  nlohmann::json figures;
  DemoRun::Run(script, DemoRun::HeaderOptions(script), "leaderboard", figures);
  if (HasFatalFailure()) return;
  EXPECT_GT(figures.value("blocks_shattered", 0.0), 0.0) << figures.dump();
  EXPECT_EQ(figures.value("cloud_sign_ins", 0.0), 1.0) << "signed in once, when switched on";
  EXPECT_EQ(figures.value("cloud_scores_posted", 0.0), 1.0) << "the restart after the collapse posted its score";
  EXPECT_EQ(figures.value("leaderboard_all_time_score", 0.0), 1.0) << "one city destroyed";
  EXPECT_EQ(figures.value("leaderboard_all_time_rank", 0.0), 1.0);
  EXPECT_EQ(figures.value("leaderboard_opened", 0.0), 1.0);
  EXPECT_EQ(figures.value("leaderboard_rows_all_time", 0.0), 1.0) << "the player's row, for all time";
  EXPECT_EQ(figures.value("leaderboard_rows_today", 0.0), 1.0) << "and for today";
}

}  // namespace
