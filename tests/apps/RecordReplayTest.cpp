// --record writes a run's input as a script; played back with the same --seed it gives the
// same run, figure for figure.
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

std::string ReadText(const fs::path& file) {
  std::stringstream s;
  s << std::ifstream(file).rdbuf();
  return s.str();
}

/// Runs the game headless on a fresh data folder; returns the exit code.
int RunGame(const fs::path& dir, const std::string& name, const std::string& args) {
  const fs::path data = dir / ("data-" + name);
  fs::remove_all(data);
  const std::string command = std::string(RUBBLETOWN_BINARY) + " --headless --scene VezazIduv --seed 3 --data-dir " +
                              data.string() + " " + args + " >" + (dir / (name + ".log")).string() + " 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RecordReplayTest, ARecordedSessionReplaysToTheSameStatistics) {
  const fs::path dir = fs::temp_directory_path() / ("rubbletown-record-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A player's session: weapons from the menu, a tap, an aiming drag, a key, an interface
  // button, a press held and moved before its release that fires a second weapon into the
  // first one's rubble.
  std::ofstream(dir / "session.txt") << "1.0 select Meteor\n"
                                        "2.0 tap 0.4 0.6\n"
                                        "3.0 drag 0.2 0.7 0.6 0.7 0.4\n"
                                        "4.0 key space tap\n"
                                        "4.5 press Weather1\n"
                                        "5.0 select Nuke\n"
                                        "5.5 down 0.5 0.5\n"
                                        "5.6 move 0.55 0.5\n"
                                        "5.7 up 0.55 0.5\n"
                                        "8.0 quit\n";
  const fs::path recording = dir / "recording.txt", again = dir / "again.txt";
  ASSERT_EQ(RunGame(dir, "original", "--script " + (dir / "session.txt").string() + " --record " + recording.string() +
                                     " --stats " + (dir / "original.json").string()),
            0)
      << ReadText(dir / "original.log");
  const std::string script = ReadText(recording);
  for (const char* line : {" select Meteor\n", " tap 0.4000000059604645 0.6000000238418579\n", " down 0.2", " move ",
                           " up 0.6", " key space tap\n", " select Nuke\n", " quit\n", "# Replay: "})
    EXPECT_NE(script.find(line), std::string::npos) << line << "\n" << script;

  ASSERT_EQ(RunGame(dir, "replay", "--script " + recording.string() + " --record " + again.string() + " --stats " +
                                   (dir / "replay.json").string()),
            0)
      << ReadText(dir / "replay.log");
  EXPECT_EQ(ReadText(again), script) << "a replay records the same session again";

  auto original = nlohmann::json::parse(std::ifstream(dir / "original.json"));
  auto replay = nlohmann::json::parse(std::ifstream(dir / "replay.json"));
  EXPECT_GT(original.value("bombs_detonated", 0.0), 0.0) << original.dump();
  int compared = 0;
  for (auto& [key, value] : original.items()) {
    // Only what the machine decides may differ: time and memory.
    if (key == "wall_seconds" || key == "peak_rss_mb" || key.find("_ms") != std::string::npos) continue;
    EXPECT_EQ(replay.value(key, nlohmann::json()), value) << key;
    ++compared;
  }
  EXPECT_GT(compared, 5);
  fs::remove_all(dir);
}

}  // namespace
