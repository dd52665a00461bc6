// Runs the game's executable headless, as a player's script or CI would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int exitCode = -1;
  std::string output;
};

RunResult RunGame(const std::string& args, const fs::path& dir) {
  const fs::path log = dir / "output.txt";
  const std::string command = std::string(RUBBLETOWN_BINARY) + " --data-dir " + (dir / "data").string() + " " + args +
                              " >" + log.string() + " 2>&1";
  const int status = std::system(command.c_str());
  RunResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream f(log);
  std::stringstream s;
  s << f.rdbuf();
  r.output = s.str();
  return r;
}

class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() /
           ("rubbletown-run-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  void TearDown() override { fs::remove_all(_dir); }
  fs::path _dir;
};

TEST_F(HeadlessRunTest, FramesAndStatsAreWritten) {
  const fs::path stats = _dir / "s.json";
  const RunResult r = RunGame("--headless --frames 120 --seed 3 --stats " + stats.string(), _dir);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream f(stats);
  const auto j = nlohmann::json::parse(f);
  EXPECT_EQ(j.at("frames").get<int>(), 120);
  EXPECT_NEAR(j.at("game_seconds").get<double>(), 2.0, 1e-3);
  for (const char* key : {"wall_seconds", "objects", "peak_rss_mb", "scene", "gravity_y"}) EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_FALSE(j.at("scene").get<std::string>().empty());
}

TEST_F(HeadlessRunTest, ScriptQuitsAndBadInputIsReported) {
  {
    std::ofstream(_dir / "quit.txt") << "0.5 key space tap\n1.0 quit\n";
    const fs::path stats = _dir / "q.json";
    const RunResult r = RunGame("--headless --script " + (_dir / "quit.txt").string() + " --stats " + stats.string(), _dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream f(stats);
    EXPECT_EQ(nlohmann::json::parse(f).at("frames").get<int>(), 60);
  }
  struct Case {
    std::string script;
    std::string args;
    int exitCode;
    std::string fragment;
  } cases[] = {
      {"0.1 fly away\n", "", 1, "line 1: unknown command 'fly'"},
      {"later tap 0.5 0.5\n", "", 1, "not a time"},
      {"", "--scene NoSuchScene", 2, "no scene named 'NoSuchScene'"},
  };
  for (auto& c : cases) {
    const fs::path script = _dir / "bad.txt";
    std::ofstream(script) << c.script;
    const RunResult r = RunGame("--headless --frames 30 --script " + script.string() + " " + c.args, _dir);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.script << r.output;
    EXPECT_NE(r.output.find(c.fragment), std::string::npos) << r.output;
  }
}

}  // namespace
