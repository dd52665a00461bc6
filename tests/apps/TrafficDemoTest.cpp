// The traffic demo through the executable: bombs on Downtown's road must smash cars and
// leave wrecks, break a prop, and a plane must come down, as the demo's header says.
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

TEST(TrafficDemoTest, BombsOnTheRoadSmashCarsAndAPlaneComesDown) {
  const fs::path root = fs::path(RUBBLETOWN_SOURCE_DIR);
  const fs::path dir = fs::temp_directory_path() / ("rubbletown-traffic-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path stats = dir / "stats.json", log = dir / "output.txt";
  const std::string command = std::string(RUBBLETOWN_BINARY) + " --headless --seed 13 --data-dir " + (dir / "data").string() +
                              " --scene VezazIduv --script " + (root / "content/demos/traffic_smash.txt").string() +
                              " --stats " + stats.string() + " >" + log.string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::stringstream output;
  output << std::ifstream(log).rdbuf();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output.str();
  std::ifstream f(stats);
  ASSERT_TRUE(f);
  const auto figures = nlohmann::json::parse(f);
  EXPECT_EQ(figures.value("bombs_detonated", 0.0), 3.0);
  EXPECT_GE(figures.value("cars_smashed", 0.0), 2.0);
  EXPECT_EQ(figures.value("car_wrecks", 0.0), figures.value("cars_smashed", -1.0)) << "every smashed car leaves a wreck";
  EXPECT_GE(figures.value("planes_spawned", 0.0), 1.0);
  EXPECT_GE(figures.value("planes_downed", 0.0), 1.0);
  EXPECT_GE(figures.value("props_broken", 0.0), 1.0);
  EXPECT_EQ(figures.value("car_explosion_cause_damage", -1.0), 0.0);
  EXPECT_EQ(figures.value("car_blasts", 0.0), 0.0) << "with \"Car blasts\" off no car sets off a blast";
  fs::remove_all(dir);
}

// The same bombs with the "Car blasts" toggle pressed once the city stands: every exploding
// car now sets off its own blast.
TEST(TrafficDemoTest, WithCarBlastsOnEveryExplodingCarBlasts) {
  const fs::path root = fs::path(RUBBLETOWN_SOURCE_DIR);
  const fs::path dir = fs::temp_directory_path() / ("rubbletown-carblasts-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ifstream demo(root / "content/demos/traffic_smash.txt");
  std::ofstream script(dir / "script.txt");
  for (std::string line; std::getline(demo, line);) {
    script << line << "\n";
    if (line == "0.1 select Bomb") script << "2.5 press CarDamageToggle\n";
  }
  script.close();
  const fs::path stats = dir / "stats.json", log = dir / "output.txt";
  const std::string command = std::string(RUBBLETOWN_BINARY) + " --headless --seed 13 --data-dir " + (dir / "data").string() +
                              " --scene VezazIduv --script " + (dir / "script.txt").string() + " --stats " + stats.string() +
                              " >" + log.string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::stringstream output;
  output << std::ifstream(log).rdbuf();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output.str();
  std::ifstream f(stats);
  ASSERT_TRUE(f);
  const auto figures = nlohmann::json::parse(f);
  EXPECT_EQ(figures.value("car_explosion_cause_damage", -1.0), 1.0);
  EXPECT_GE(figures.value("cars_smashed", 0.0), 1.0);
  EXPECT_EQ(figures.value("car_blasts", 0.0), figures.value("cars_smashed", -1.0));
  fs::remove_all(dir);
}

}  // namespace
