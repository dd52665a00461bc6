// The game's scene flow through the executable: start-up, menu, play scene, restart, and
// the saved settings across two runs of the program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Each test gets its own folder, named by process and test, so saved settings never pass from one
// test to another. Within a test every Run shares the data folder, which is how a second run sees
// what the first one saved.
class SpineFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("rubbletown-spine-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  // This also runs after a failed assertion, so the log is gone by then; Run puts the output into
  // its failure message for that reason.
  void TearDown() override { fs::remove_all(_dir); }

  /// Runs the game headless on this test's data folder; returns the --stats figures.
  nlohmann::json Run(const std::string& args) {
    const fs::path stats = _dir / "stats.json";
    fs::remove(stats);
    const fs::path log = _dir / "output.txt";
    const std::string command = std::string(RUBBLETOWN_BINARY) + " --headless --data-dir " + (_dir / "data").string() +
                                " --stats " + stats.string() + " " + args + " >" + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream output;
    output << std::ifstream(log).rdbuf();
    // An EXPECT, because the ASSERT macros return without a value and cannot stand in a function
    // that returns one.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output.str();
    std::ifstream f(stats);
    // With an empty object the callers' lookups fall back to their defaults and fail as ordinary
    // comparisons, where parsing would throw.
    if (!f) return nlohmann::json::object();
    return nlohmann::json::parse(f);
  }
  // Every call overwrites the same script.txt, so a path returned earlier then leads to the newer
  // text.
  fs::path Script(const std::string& text) {
    const fs::path path = _dir / "script.txt";
    std::ofstream(path) << text;
    return path;
  }
  // An absent figure gives -1, which keeps it apart from one that was reported as 0.
  static double Figure(const nlohmann::json& j, const char* name) { return j.contains(name) ? j.at(name).get<double>() : -1.0; }

  fs::path _dir;
};

TEST_F(SpineFlowTest, StartsInBootAndReachesTheMenuAfterOneSecond) {
  // The frame counts bracket the change of scene: it must come after frame 57 and no later than
  // frame 66, which leaves a few frames of room.
  struct Case {
    int frames;
    const char* scene;
  } cases[] = {{1, "Boot"}, {57, "Boot"}, {66, "Menu"}};
  for (const Case& c : cases) {
    const auto stats = Run("--frames " + std::to_string(c.frames));
    EXPECT_EQ(stats.value("scene", ""), c.scene) << c.frames << " frames";
  }
}

TEST_F(SpineFlowTest, PlayRestartAndSettingsThatOutliveTheProgram) {
  // The toggle comes half a second before the restart, so the scene built by the restart has to
  // load the option. PlayButton and RestartButton each build the play scene once, which makes the
  // 2 starts expected below.
  const fs::path script = Script(
      "2.50 press PlayButton\n"
      "5.00 press CarDamageToggle\n"
      "5.50 press RestartButton\n"
      "8.00 quit\n");
  const auto first = Run("--scene Boot --script " + script.string());
  EXPECT_EQ(first.value("scene", ""), "VezazIduv");
  EXPECT_EQ(Figure(first, "play_scene_starts"), 2.0) << "the restart built the play scene again";
  EXPECT_EQ(Figure(first, "car_explosion_cause_damage"), 1.0) << "the rebuilt scene loaded the saved option";

  // No script runs here, so the option can come only from the data folder. The start count is 1
  // because the figures cover a single run.
  const auto second = Run("--scene VezazIduv --frames 5");
  EXPECT_EQ(Figure(second, "play_scene_starts"), 1.0);
  EXPECT_EQ(Figure(second, "car_explosion_cause_damage"), 1.0) << "the option survived the program's end";
}

TEST_F(SpineFlowTest, DemoScriptGoesToPlayAndBack) {
  const fs::path demo = fs::path(RUBBLETOWN_SOURCE_DIR) / "content/demos/menu_to_play.txt";
  ASSERT_TRUE(fs::exists(demo)) << demo;
  const auto stats = Run("--script " + demo.string());
  EXPECT_EQ(stats.value("scene", ""), "Menu");
  EXPECT_EQ(Figure(stats, "play_scene_starts"), 2.0);
  EXPECT_NEAR(Figure(stats, "game_seconds"), 11.5, 0.05) << "the script's quit ended the run";
}

TEST_F(SpineFlowTest, QuitButtonEndsTheRun) {
  // The quit at 9 s is a fallback: if the button did nothing, the run would still end, but far
  // beyond the 2.2 s limit.
  const auto stats = Run("--scene Menu --script " + Script("2.00 press QuitButton\n9.00 quit\n").string());
  EXPECT_LT(Figure(stats, "game_seconds"), 2.2);
}

}  // namespace
