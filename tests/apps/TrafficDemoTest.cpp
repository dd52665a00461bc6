// The traffic demos through the executable: bombs on Downtown's road must smash cars and
// leave wrecks, break a prop, and a plane must come down, as the demos' headers say.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/apps/DemoRun.h"

namespace fs = std::filesystem;

namespace {

TEST(TrafficDemoTest, BombsOnTheRoadSmashCarsAndAPlaneComesDown) {
  nlohmann::json figures;
  ASSERT_NO_FATAL_FAILURE(
      DemoRun::Run(DemoRun::Demo("traffic_smash.txt"), " --seed 13 --scene VezazIduv", "traffic", figures));
  EXPECT_EQ(figures.value("bombs_detonated", 0.0), 3.0);
  EXPECT_GE(figures.value("cars_smashed", 0.0), 2.0);
  EXPECT_EQ(figures.value("car_wrecks", 0.0), figures.value("cars_smashed", -1.0)) << "every smashed car leaves a wreck";
  EXPECT_GE(figures.value("planes_spawned", 0.0), 1.0);
  EXPECT_GE(figures.value("planes_downed", 0.0), 1.0);
  EXPECT_GE(figures.value("props_broken", 0.0), 1.0);
  EXPECT_EQ(figures.value("car_explosion_cause_damage", -1.0), 0.0);
  EXPECT_EQ(figures.value("car_blasts", 0.0), 0.0) << "with \"Car blasts\" off no car sets off a blast";
}

// The same bombs with the "Car blasts" toggle pressed once the city stands: every exploding
// car now sets off its own blast.
TEST(TrafficDemoTest, WithCarBlastsOnEveryExplodingCarBlasts) {
  const fs::path dir = fs::temp_directory_path() / ("rubbletown-carblasts-script-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ifstream demo(DemoRun::Demo("traffic_smash.txt"));
  std::ofstream script(dir / "script.txt");
  for (std::string line; std::getline(demo, line);) {
    script << line << "\n";
    if (line == "0.1 select Bomb") script << "2.5 press CarDamageToggle\n";
  }
  script.close();
  nlohmann::json figures;
  ASSERT_NO_FATAL_FAILURE(DemoRun::Run(dir / "script.txt", " --seed 13 --scene VezazIduv", "carblasts", figures));
  EXPECT_EQ(figures.value("car_explosion_cause_damage", -1.0), 1.0);
  EXPECT_GE(figures.value("cars_smashed", 0.0), 1.0);
  EXPECT_EQ(figures.value("car_blasts", 0.0), figures.value("cars_smashed", -1.0));
  fs::remove_all(dir);
}

// The rush hour the play bench times: twenty seconds of full traffic on Downtown, one bomb on
// the road at the start; the road keeps filling after the blast and planes keep crossing, and
// the wreckage scores on the counter.
TEST(TrafficDemoTest, TheRushHourKeepsTheRoadFullAroundOneBomb) {
  const fs::path script = DemoRun::Demo("traffic_rush.txt");
  nlohmann::json figures;
  ASSERT_NO_FATAL_FAILURE(DemoRun::Run(script, DemoRun::HeaderOptions(script), "traffic-rush", figures));
  EXPECT_EQ(figures.value("bombs_detonated", 0.0), 1.0);
  EXPECT_GE(figures.value("cars_smashed", 0.0), 1.0) << "the bomb lands among the cars";
  EXPECT_GE(figures.value("cars_spawned", 0.0), figures.value("cars_smashed", 0.0) + 6.0)
      << "the road fills and the stream goes on around the wrecks";
  EXPECT_GE(figures.value("planes_spawned", 0.0), 1.0);
  EXPECT_GE(figures.value("game_seconds", 0.0), 20.0);
  // A point a storey and a car, and most of them carried to the counter by the end.
  EXPECT_EQ(figures.value("score_points", 0.0),
            figures.value("blocks_shattered", 0.0) + figures.value("cars_smashed", 0.0));
  EXPECT_GE(figures.value("score_labels", 0.0), 1.0);
  EXPECT_GE(figures.value("score", 0.0), 0.75 * figures.value("score_points", 0.0));
  EXPECT_LE(figures.value("score", 0.0), figures.value("score_points", 0.0));
  EXPECT_LE(figures.value("score_shown", 0.0), figures.value("score", 0.0));
}

}  // namespace
