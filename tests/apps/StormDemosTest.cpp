// The storm and gravity demos through the executable: each must do on its city what its
// header says, read from the run's figures (--stats).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/apps/DemoRun.h"

namespace fs = std::filesystem;

namespace {

struct StormDemoCase {
  const char* name;
  const char* script;
  /// Figures the run must reach, each at least the given value.
  std::vector<std::pair<const char*, double>> atLeast;
  /// Figures the run must match exactly.
  std::vector<std::pair<const char*, double>> exactly;
};

class StormDemosTest : public ::testing::TestWithParam<StormDemoCase> {};

// A seed repeats a run exactly in one build; another build (the sanitizer's -O0 tree) may
// land a drop or a piece a little differently, so the counts leave room.
TEST_P(StormDemosTest, TheDemoDoesWhatItsHeaderSays) {
  const StormDemoCase& c = GetParam();
  nlohmann::json figures;
  ASSERT_NO_FATAL_FAILURE(
      DemoRun::Run(DemoRun::Demo(c.script), " --seed 3 --scene VezazIduv", std::string("storm-") + c.name, figures));
  for (const auto& [figure, least] : c.atLeast) EXPECT_GE(figures.value(figure, 0.0), least) << figure;
  for (const auto& [figure, value] : c.exactly) EXPECT_EQ(figures.value(figure, -1.0), value) << figure;
}

INSTANTIATE_TEST_SUITE_P(
    Demos, StormDemosTest,
    ::testing::Values(
        // Ten seconds of rain melt the towers: drops land, blocks shatter, pieces dissolve.
        StormDemoCase{"AcidRain", "acid_rain.txt", {{"rain_hits", 600}, {"blocks_shattered", 15}, {"rain_dissolved", 30}}, {}},
        // Gusts from the first second to the eighth, 0.2 s apart, driving what they catch.
        StormDemoCase{"Hurricane", "hurricane_suburb.txt", {{"hurricane_gusts", 30}, {"hurricane_blown", 150}, {"blocks_shattered", 5}}, {}},
        // Three strikes, each shattering the column under it.
        StormDemoCase{"Lightning", "lightning_strikes.txt", {{"blocks_shattered", 3}}, {{"lightning_strikes", 3}}},
        // The funnel crumbles storeys and hurls their pieces up.
        StormDemoCase{"Tornado", "tornado_downtown.txt", {{"tornado_pulls", 1000}, {"blocks_shattered", 15}}, {}},
        // The hole crumbles the houses round it and swallows what reaches its centre.
        StormDemoCase{"BlackHole", "black_hole.txt",
                      {{"black_hole_pulls", 1000}, {"black_hole_swallowed", 10}, {"blocks_shattered", 10}}, {}},
        // The beam grabs the rocket and it leaves the view: BLAST_OFF.
        StormDemoCase{"GravityBeam", "gravity_beam.txt", {{"gravity_beam_grabs", 20}}, {{"rocket_blast_off", 1}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
