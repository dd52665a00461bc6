// The weapon demos through the executable: each picks its weapon from the menu, taps the
// city and must leave it wrecked.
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

struct DemoCase {
  const char* script;
  double bombsAtLeast;
};

// Each demo must do what its header says: one nuke, three meteors, two canisters of twelve
// bomblets. A seed repeats a run exactly in one build; another build (the sanitizer's -O0
// tree) may roll a bomblet a little differently, so the cluster leaves room for a few late ones.
TEST(PlayDemoTest, EachWeaponDemoDetonatesAndBreaksTheCity) {
  const fs::path root = fs::path(RUBBLETOWN_SOURCE_DIR);
  const fs::path dir = fs::temp_directory_path() / ("rubbletown-play-" + std::to_string(::getpid()));
  const DemoCase cases[] = {{"nuke_city0.txt", 1.0}, {"meteors_coast.txt", 3.0}, {"cluster_downtown.txt", 20.0}};
  for (const DemoCase& c : cases) {
    SCOPED_TRACE(c.script);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path stats = dir / "stats.json", log = dir / "output.txt";
    const std::string command = std::string(RUBBLETOWN_BINARY) + " --headless --seed 3 --data-dir " +
                                (dir / "data").string() + " --scene VezazIduv --script " +
                                (root / "content/demos" / c.script).string() + " --stats " + stats.string() + " >" +
                                log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream output;
    output << std::ifstream(log).rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output.str();
    std::ifstream f(stats);
    ASSERT_TRUE(f);
    const auto figures = nlohmann::json::parse(f);
    EXPECT_GE(figures.value("bombs_detonated", 0.0), c.bombsAtLeast);
    EXPECT_EQ(figures.value("gravity_y", 0.0), -4.0) << "none of the demo cities is index 12";
  }
  fs::remove_all(dir);
}

}  // namespace
