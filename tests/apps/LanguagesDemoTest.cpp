// The languages demo through the executable: the menu's language window goes through all 22
// languages and back to English, and the choice is what the store keeps for the next start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The status is the raw value from std::system, so it has to go through WIFEXITED and WEXITSTATUS
// before it means an exit code. The figures stay a null value when the run wrote no stats file,
// and value() throws on null.
struct MenuRun {
  int status = -1;
  nlohmann::json figures;
  std::string output;
};

MenuRun RunMenu(const fs::path& dir, const std::string& script, const std::string& extra = "") {
  const fs::path stats = dir / "stats.json", log = dir / "output.txt";
  // Figures found afterwards can only come from this run. The data folder under the same dir is
  // left alone, so what one run saved is there for the next.
  fs::remove(stats);
  // The extra options are joined straight onto the script's path, so they must begin with a space.
  // The log redirection comes before 2>&1, which sends the error stream into the same file.
  const std::string command = std::string(RUBBLETOWN_BINARY) + " --headless --seed 1 --scene Menu --data-dir " +
                              (dir / "data").string() + " --script " + script + extra + " --stats " + stats.string() + " >" +
                              log.string() + " 2>&1";
  MenuRun run;
  run.status = std::system(command.c_str());
  std::stringstream output;
  output << std::ifstream(log).rdbuf();
  run.output = command + "\n" + output.str();
  if (std::ifstream f(stats); f) run.figures = nlohmann::json::parse(f);
  return run;
}

TEST(LanguagesDemoTest, EveryLanguageInTurnThenEnglishAndTheChoiceIsKept) {
  const fs::path root = fs::path(RUBBLETOWN_SOURCE_DIR);
  const fs::path dir = fs::temp_directory_path() / ("rubbletown-languages-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const MenuRun demo = RunMenu(dir, (root / "content/demos/languages.txt").string());
  ASSERT_TRUE(WIFEXITED(demo.status) && WEXITSTATUS(demo.status) == 0) << demo.output;
  // The first load at the start, the 22 buttons, and English again.
  EXPECT_EQ(demo.figures.value("language_changes", 0.0), 24.0) << demo.output;
  EXPECT_EQ(demo.figures.value("language", std::string()), "English");
  // On the achievements screen: filled when it opened, and again for each of the 23 changes.
  EXPECT_EQ(demo.figures.value("achievement_list_fills", 0.0), 24.0) << demo.output;
  EXPECT_EQ(demo.figures.value("achievement_lines", 0.0), 22.0);

  // Stopped inside Japanese, the next start opens in Japanese.
  const MenuRun stopped = RunMenu(dir, (root / "content/demos/languages.txt").string(), " --seconds 11.7");
  ASSERT_TRUE(WIFEXITED(stopped.status) && WEXITSTATUS(stopped.status) == 0) << stopped.output;
  EXPECT_EQ(stopped.figures.value("language", std::string()), "Japanese");
  const fs::path quit = dir / "quit.txt";
  std::ofstream(quit) << "1.0 quit\n";
  const MenuRun next = RunMenu(dir, quit.string());
  EXPECT_EQ(next.figures.value("language", std::string()), "Japanese") << next.output;
  EXPECT_EQ(next.figures.value("language_changes", 0.0), 1.0);
  fs::remove_all(dir);
}

}  // namespace

namespace {

// Installed under a prefix, the game finds its text tables in share/rubbletown/resources from
// any working folder.
TEST(LanguagesDemoTest, TheInstalledGameFindsItsTables) {
  const fs::path root = fs::path(RUBBLETOWN_SOURCE_DIR);
  // The folder that holds the binary is what cmake --install gets as its build tree.
  const fs::path build = fs::path(RUBBLETOWN_BINARY).parent_path();
  const fs::path dir = fs::temp_directory_path() / ("rubbletown-install-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string install = "cmake --install " + build.string() + " --prefix " + (dir / "prefix").string() + " >" +
                              (dir / "install.txt").string() + " 2>&1";
  // Zero needs no decoding: the raw status is 0 only for a normal exit with code 0.
  ASSERT_EQ(std::system(install.c_str()), 0) << install;
  ASSERT_TRUE(fs::exists(dir / "prefix/share/rubbletown/resources/Localisation/Thai_APP.json"));
  const fs::path stats = dir / "stats.json";
  // Starting from / keeps the game from finding its tables relative to the source or build folder.
  // The script is still read from the source tree, so that path has to be absolute.
  const std::string command = "cd / && " + (dir / "prefix/bin/rubbletown").string() +
                              " --headless --seed 1 --scene Menu --data-dir " + (dir / "data").string() + " --script " +
                              (root / "content/demos/languages.txt").string() + " --seconds 17.1 --stats " + stats.string() +
                              " >" + (dir / "output.txt").string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::stringstream output;
  output << std::ifstream(dir / "output.txt").rdbuf();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output.str();
  std::ifstream f(stats);
  // Parsing a stream that failed to open would throw, so the test stops here with a plain failure
  // instead.
  ASSERT_TRUE(f);
  EXPECT_EQ(nlohmann::json::parse(f).value("language", std::string()), "Thai") << output.str();
  EXPECT_EQ(output.str().find("Text resource does not exist"), std::string::npos) << output.str();
  fs::remove_all(dir);
}

}  // namespace
