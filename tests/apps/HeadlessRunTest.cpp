// Runs the game's executable headless, as a player's script or CI would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/storage/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

// The exit code stays -1 when the command did not end by a normal exit, so it cannot be mistaken
// for a code the tests expect.
struct RunResult {
  int exitCode = -1;
  std::string output;
};

// Runs the game through the shell and waits for it. `args` is pasted in unquoted, so the shell
// splits it at spaces, and `dir` must exist because the log is opened there. Calls with the same
// `dir` share its data folder and overwrite the same log.
RunResult RunGame(const std::string& args, const fs::path& dir) {
  const fs::path log = dir / "output.txt";
  const std::string command = std::string(RUBBLETOWN_BINARY) + " --data-dir " + (dir / "data").string() + " " + args +
                              " >" + log.string() + " 2>&1";
  const int status = std::system(command.c_str());
  RunResult r;
  // std::system hands back a wait status, not the code itself: on Linux an exit with 2 arrives as
  // 512, and WEXITSTATUS turns it back into 2.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream f(log);
  std::stringstream s;
  s << f.rdbuf();
  r.output = s.str();
  return r;
}

// Gives each test an empty folder of its own for scripts, logs and saves, and removes it
// afterwards.
class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests apart that run at the same time. Clearing the
    // folder first covers leftovers from an earlier process with the same id.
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
  // 120 frames in 2 seconds pins the default frame time to 1/60 of a second.
  EXPECT_NEAR(j.at("game_seconds").get<double>(), 2.0, 1e-3);
  for (const char* key : {"wall_seconds", "objects", "peak_rss_mb", "scene", "gravity_y"}) EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_FALSE(j.at("scene").get<std::string>().empty());
}

TEST_F(HeadlessRunTest, ScriptQuitsAndBadInputIsReported) {
  {
    // The temporary stream closes at the end of this statement, so the script is completely on
    // disk before the game reads it.
    std::ofstream(_dir / "quit.txt") << "0.5 key space tap\n1.0 quit\n";
    const fs::path stats = _dir / "q.json";
    const RunResult r = RunGame("--headless --script " + (_dir / "quit.txt").string() + " --stats " + stats.string(), _dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream f(stats);
    // Quitting at 1.0 seconds with 1/60 second frames means exactly 60 frames, neither one short
    // nor one over.
    EXPECT_EQ(nlohmann::json::parse(f).at("frames").get<int>(), 60);
  }
  // A faulty script ends with 1, an unusable command line value such as an unknown scene with 2.
  // The last case has an empty script, so its error can only come from the arguments.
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

// Checks that refused options exit with 2, the code apart from the 1 of a bad script. The
// fragments are short pieces of the messages, so the wording around them may change without
// breaking the test.
TEST_F(HeadlessRunTest, BadCommandLinesExitWithTwoAndSayWhy) {
  struct Case {
    std::string args;
    std::string fragment;
  } cases[] = {
      {"--no-such-option", "--no-such-option"},
      {"--frames 10 --seconds 1", "excludes"},
      {"--seconds 1e300", "outside"},
      {"--seconds nan", "not a finite number"},
      {"--seconds -1", "outside"},
      {"--frame-time 1e-30", "outside"},
      {"--frame-time inf", "not a finite number"},
      {"--frames -3", "--frames"},
      {"--width 10", "--width"},
  };
  for (const Case& c : cases) {
    const RunResult r = RunGame("--headless " + c.args, _dir);
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.fragment), std::string::npos) << c.args << "\n" << r.output;
  }
  // An empty data folder would mean the player's own one: refused before anything is opened.
  const fs::path log = _dir / "empty.txt";
  // RunGame cannot be used here because it always passes a data folder of its own.
  const int status =
      std::system((std::string(RUBBLETOWN_BINARY) + " --headless --data-dir '' >" + log.string() + " 2>&1").c_str());
  std::stringstream out;
  out << std::ifstream(log).rdbuf();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << out.str();
  EXPECT_NE(out.str().find("--data-dir"), std::string::npos) << out.str();

  const RunResult version = RunGame("--version", _dir);
  EXPECT_EQ(version.exitCode, 0);
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // prefix.
  EXPECT_EQ(version.output.rfind("rubbletown ", 0), 0u) << version.output;
}

// Feeds single malformed lines to the script reader and expects exit code 1 with the line number,
// the command and the argument at fault. Among them are nan and inf, which number parsers commonly
// accept, so they need a refusal of their own.
TEST_F(HeadlessRunTest, ScriptLinesWithBadNumbersAreRefusedWithTheirLine) {
  struct Case {
    std::string scene;
    std::string line;
    std::string fragment;
  } cases[] = {
      {"VezazIduv", "nan tap 0.5 0.5", "line 2: 'nan' is not a time"},
      {"VezazIduv", "inf quit", "line 2: 'inf' is not a time"},
      {"VezazIduv", "-1 quit", "line 2: '-1' is not a time"},
      {"TerrainPreview", "0.2 crater nan 14.2 400 6", "line 2: crater: X 'nan' is not a finite number"},
      {"TerrainPreview", "0.2 crater 0 14.2 1e30 1e30", "line 2: crater: FORCE 1e30 is outside"},
      {"TerrainPreview", "0.2 crater 0 14.2 nan 6", "line 2: crater: FORCE 'nan'"},
      {"TerrainPreview", "0.2 water 0 inf", "line 2: water: AMOUNT 'inf'"},
      {"TerrainPreview", "0.2 terrain_city nan", "line 2: terrain_city: INDEX 'nan' is not a whole number"},
      {"VezazIduv", "0.2 blast 0.5 0.5 nan 1e30", "line 2: blast: FORCE 'nan'"},
      {"VezazIduv", "0.2 tap nan nan", "line 2: tap: X 'nan'"},
      {"VezazIduv", "0.2 drag 0.2 0.5 0.4 0.5 -1", "line 2: drag: SECONDS -1 is outside"},
      {"VezazIduv", "0.2 tap 0.5", "line 2: tap: needs X Y"},
      {"VezazIduv", "0.2 tap 0.5 0.5 0.5", "line 2: tap: does not take '0.5'"},
      {"VezazIduv", "0.2 city 99", "line 2: city: INDEX 99 is outside 0 to 23"},
      {"VezazIduv", "0.2 city -1", "line 2: city: INDEX -1 is outside"},
  };
  for (const Case& c : cases) {
    const fs::path script = _dir / "bad.txt";
    // The comment in front makes the bad line number 2, which shows that comments are counted too.
    // If the bad line were accepted, the quit after it would end the run normally and the exit
    // code would give it away.
    std::ofstream(script) << "# one bad line\n" << c.line << "\n0.5 quit\n";
    const RunResult r = RunGame("--headless --seconds 1 --scene " + c.scene + " --script " + script.string(), _dir);
    EXPECT_EQ(r.exitCode, 1) << c.line << "\n" << r.output;
    EXPECT_NE(r.output.find(c.fragment), std::string::npos) << c.line << "\n" << r.output;
  }
}

// Starts a run far too long to end by itself, signals it in mid-play and checks that it still
// writes its results. The expected codes follow the shell's custom of 128 plus the signal: 128 +
// 15 = 143 for SIGTERM and 128 + 2 = 130 for SIGINT.
TEST_F(HeadlessRunTest, SigtermAndSigintStopARunCleanly) {
  // With --screenshot the video layer used to swallow the signals, and without it the run
  // died at once and lost what it had not saved.
  struct Case {
    int signal;
    bool screenshot;
    int exitCode;
  } cases[] = {{SIGTERM, true, 143}, {SIGINT, true, 130}, {SIGTERM, false, 143}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "signal " << c.signal << (c.screenshot ? " with" : " without") << " --screenshot");
    // A folder for each case (data151, data21, data150) keeps the time saved by one run from
    // satisfying the check of the next.
    const fs::path data = _dir / ("data" + std::to_string(c.signal) + std::to_string(c.screenshot));
    const fs::path stats = _dir / "signal.json", shot = _dir / "signal.png", log = _dir / "signal.txt",
                   sound = _dir / "signal.wav";
    // The cases reuse these names. A sound file left by the previous case would already be long
    // enough and bring the signal too early.
    fs::remove(stats);
    fs::remove(sound);
    // Forking directly gives the game's own process id; through std::system the signal would have
    // a shell in between.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // The child leaves by _exit on failure so that it does not run the test program's exit
      // handlers or flush its copied buffers. Codes 98 and 99 tell a failed redirection from a
      // failed start.
      if (!freopen(log.c_str(), "w", stderr)) _exit(98);
      // The sound file grows by each frame's own length of sound: the run's clock, seen from outside.
      std::vector<std::string> args = {RUBBLETOWN_BINARY, "--headless", "--scene", "VezazIduv", "--seconds", "100000",
                                       "--data-dir", data.string(), "--stats", stats.string(), "--sound-file",
                                       sound.string()};
      if (c.screenshot) args.insert(args.end(), {"--screenshot", shot.string(), "--width", "320", "--height", "180"});
      // The pointers lead into the strings of `args`, which must not change any more once they are
      // collected. execv needs the null at the end to find where the list stops.
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(99);
    }
    // The signal comes once the city stands and two seconds of play have counted (stereo
    // floats at 48 kHz after a 44-byte header), however long a busy machine takes to get there.
    const std::uintmax_t twoSeconds = 44 + 2 * 48000 * 2 * sizeof(float);
    std::error_code sizeError;
    bool playing = false;
    int status = 0;
    pid_t done = 0;
    // Up to 3000 waits of 100 ms make the 5 minutes named in the failure message. A run that ends
    // early stops the loop as well.
    for (int i = 0; i < 3000 && !playing && done == 0; ++i) {
      // The threshold works out at 44 + 2 * 48000 * 2 * 4 = 768044 bytes.
      playing = fs::exists(sound) && fs::file_size(sound, sizeError) >= twoSeconds;
      if (!playing) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      // With WNOHANG this gives 0 while the child runs and its id once it has ended. That also
      // reaps the child, so it must not be waited for or signalled again.
      done = waitpid(child, &status, WNOHANG);
    }
    if (!playing || done != 0) {
      // A child that is still running is killed and reaped before the test fails, or it would play
      // on after the test.
      if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
      }
      std::stringstream out;
      out << std::ifstream(log).rdbuf();
      FAIL() << (done ? "the run ended before the signal" : "the run did not play two seconds within 5 minutes") << "\n"
             << out.str();
    }
    kill(child, c.signal);
    // `done` is still 0 here, as the check above let only a running child through. 1200 waits of
    // 100 ms give it 2 minutes to finish.
    for (int i = 0; i < 1200 && done == 0; ++i) {
      done = waitpid(child, &status, WNOHANG);
      if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (done == 0) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      FAIL() << "the run ignored the signal for 2 minutes";
    }
    std::stringstream out;
    out << std::ifstream(log).rdbuf();
    // A process struck down by the signal has no exit code. Demanding a normal exit proves that
    // the game caught the signal and shut itself down.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n" << out.str();
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << out.str();
    EXPECT_TRUE(fs::exists(stats)) << "the statistics of the run are written";
    if (c.screenshot) { EXPECT_TRUE(fs::exists(shot)) << "the last frame is written"; }
    // The time played up to the signal reached the store.
    engine::KeyValueStore::Open(data);
    // The child has ended by now, so this process can open its store. It is closed again before
    // the next case opens another folder.
    EXPECT_GT(engine::KeyValueStore::GetInt("StatisticTimePlayed", 0), 0);
    engine::KeyValueStore::Close();
  }
}

// Keeps one copy running on a folder while a second plays to its end there: the second must warn
// and still exit with 0, and the first must be unharmed by it.
TEST_F(HeadlessRunTest, ASecondCopyOnTheSameDataFolderRunsWithoutSaving) {
  const fs::path data = _dir / "shared";
  const pid_t first = fork();
  ASSERT_NE(first, -1);
  if (first == 0) {
    if (!freopen((_dir / "first.txt").c_str(), "w", stderr)) _exit(98);
    // execl takes a variable argument list, so the closing null needs the cast to be passed as a
    // pointer.
    execl(RUBBLETOWN_BINARY, RUBBLETOWN_BINARY, "--headless", "--scene", "Menu", "--seconds", "100000", "--data-dir",
          data.c_str(), static_cast<char*>(nullptr));
    _exit(99);
  }
  // The first copy owns the folder once its store file is there (it opens the store first thing).
  for (int i = 0; i < 300 && !fs::exists(data / "store.sqlite3"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(fs::exists(data / "store.sqlite3")) << "the first copy never opened its store";
  const std::string second = std::string(RUBBLETOWN_BINARY) + " --headless --scene Menu --seconds 30 --data-dir " +
                             data.string() + " >" + (_dir / "second.txt").string() + " 2>&1";
  const int status = std::system(second.c_str());
  // Sent only after the second copy has finished, so that the folder is in use for the whole of
  // its run.
  kill(first, SIGTERM);
  int firstStatus = 0;
  waitpid(first, &firstStatus, 0);
  std::stringstream out;
  out << std::ifstream(_dir / "second.txt").rdbuf();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.str();
  EXPECT_NE(out.str().find("Another copy of Rubbletown is using the saved data"), std::string::npos) << out.str();
  // 143 is 128 + 15, so the first copy was still running when SIGTERM came and shut down in its
  // own way.
  EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 143);
  // That the second copy writes nothing is the store's own test (KeyValueStoreTest).
}

}  // namespace
