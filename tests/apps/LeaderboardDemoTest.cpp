// The leaderboard demo through the executable: online play switched on in the menu, a nuked
// city restarted (its score posted to the local service), and the board shows the player first;
// the next start of the game still has the switch on and the score on the board.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/apps/DemoRun.h"

namespace {

namespace fs = std::filesystem;

/// Runs `script` headless in the data folder `dir` (kept between runs) and reads its figures.
nlohmann::json RunIn(const fs::path& dir, const fs::path& script, const std::string& options) {
  const fs::path stats = dir / "stats.json", log = dir / "output.txt";
  fs::remove(stats);
  const std::string command = std::string(RUBBLETOWN_BINARY) + " --headless" + options + " --data-dir " +
                              (dir / "data").string() + " --script " + script.string() + " --stats " + stats.string() +
                              " >" + log.string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::stringstream output;
  output << std::ifstream(log).rdbuf();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output.str();
  std::ifstream f(stats);
  if (!f) return {};
  return nlohmann::json::parse(f);
}

TEST(LeaderboardDemoTest, AWreckedCityPutsThePlayerFirstOnTheBoardAndStaysThere) {
  const fs::path dir = fs::temp_directory_path() / ("rubbletown-leaderboard-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto script = DemoRun::Demo("leaderboard.txt");
  const nlohmann::json figures = RunIn(dir, script, DemoRun::HeaderOptions(script));
  EXPECT_GT(figures.value("blocks_shattered", 0.0), 0.0) << figures.dump();
  EXPECT_EQ(figures.value("cloud_sign_ins", 0.0), 1.0) << "signed in once, when switched on";
  EXPECT_EQ(figures.value("cloud_scores_posted", 0.0), 1.0) << "the restart after the collapse posted its score";
  EXPECT_EQ(figures.value("leaderboard_all_time_score", 0.0), 1.0) << "one city destroyed";
  EXPECT_EQ(figures.value("leaderboard_all_time_rank", 0.0), 1.0);
  EXPECT_EQ(figures.value("leaderboard_opened", 0.0), 1.0);
  EXPECT_EQ(figures.value("leaderboard_rows_all_time", 0.0), 1.0) << "the player's row, for all time";
  EXPECT_EQ(figures.value("leaderboard_rows_today", 0.0), 1.0) << "and for today";

  // The next start: signed in at once, the board answered from the store.
  const fs::path reopen = dir / "reopen.txt";
  std::ofstream(reopen) << "3.00 press LeaderboardButton\n4.50 quit\n";
  const nlohmann::json again = RunIn(dir, reopen, " --scene Menu --seed 1");
  EXPECT_EQ(again.value("cloud_sign_ins", 0.0), 1.0) << again.dump();
  EXPECT_EQ(again.value("cloud_scores_posted", 0.0), 0.0);
  EXPECT_EQ(again.value("leaderboard_all_time_score", 0.0), 1.0);
  EXPECT_EQ(again.value("leaderboard_rows_all_time", 0.0), 1.0);
  fs::remove_all(dir);
}

}  // namespace
