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
#include <string>
#include <vector>

#include "tests/apps/DemoRun.h"

namespace fs = std::filesystem;

namespace {

/// A figure of `--stats` and the least value the demo must reach.
struct Figure {
  const char* name;
  double atLeast;
};

struct DemoCase {
  const char* script;
  std::vector<Figure> figures;
  const char* scene = "VezazIduv";  ///< as the demo's header names it
};

void PrintTo(const DemoCase& c, std::ostream* os) { *os << c.script; }

std::string CaseName(const ::testing::TestParamInfo<DemoCase>& info) {
  std::string name = info.param.script;
  name = name.substr(0, name.find('.'));
  for (char& c : name)
    if (c == '_') c = 'X';
  return name;
}

class PlayDemoTest : public ::testing::TestWithParam<DemoCase> {};

// Each demo must do what its header says. A seed repeats a run exactly in one build;
// another build (the sanitizer's -O0 tree) may roll a piece a little differently, so
// counts of broken things leave room.
TEST_P(PlayDemoTest, TheDemoDoesWhatItsHeaderSays) {
  const DemoCase& c = GetParam();
  nlohmann::json figures;
  ASSERT_NO_FATAL_FAILURE(DemoRun::Run(DemoRun::Demo(c.script), std::string(" --seed 3 --scene ") + c.scene,
                                       "play-" + CaseName({c, 0}), figures));
  for (const Figure& figure : c.figures) EXPECT_GE(figures.value(figure.name, 0.0), figure.atLeast) << figure.name;
  if (std::string(c.scene) == "VezazIduv") { EXPECT_EQ(figures.value("gravity_y", 0.0), -4.0) << "none of the demo cities is index 12"; }
}

// One nuke, three meteors, two canisters of twelve bomblets; a quake that breaks storeys,
// a wave that crosses the coast and carries off boats and cars, a volcano whose twelve fireballs break the street; a pit
// dug, water poured that lands, a mound raised.
INSTANTIATE_TEST_SUITE_P(
    Demos, PlayDemoTest,
    ::testing::Values(DemoCase{"nuke_city0.txt", {{"bombs_detonated", 1.0}}},
                      // The same nuke fired at the same moment without the panel shatters 79 storeys; raised, it reaches more.
                      DemoCase{"customise_nuke.txt", {{"bombs_detonated", 1.0}, {"blocks_shattered", 86.0}}},
                      DemoCase{"meteors_coast.txt", {{"bombs_detonated", 3.0}}},
                      DemoCase{"cluster_downtown.txt", {{"bombs_detonated", 20.0}}},
                      // One canister whose panel was held: 38 bomblets instead of its 12.
                      DemoCase{"customise_cluster.txt", {{"bombs_detonated", 30.0}}},
                      DemoCase{"earthquake_valley.txt", {{"earthquakes", 1.0}, {"earthquake_bodies", 30.0}, {"blocks_shattered", 3.0}}},
                      DemoCase{"tsunami_coast.txt",
                               {{"tsunamis", 1.0}, {"tsunami_crossings", 1.0}, {"blocks_shattered", 10.0}, {"sea_vehicles_driven", 3.0}}},
                      DemoCase{"volcano_desert.txt", {{"volcanoes", 1.0}, {"volcano_fireballs", 12.0}, {"blocks_shattered", 3.0}}},
                      DemoCase{"pour_and_dig.txt",
                               {{"ground_lowered_frames", 30.0}, {"water_poured", 10.0}, {"ground_raised_frames", 10.0}}},
                      DemoCase{"voxel_dig.txt", {{"voxel_rebuilds", 60.0}, {"voxel_vertices", 300.0}}, "VoxelPreview"},
                      // Two craters dug into the preview ground, then water poured where they are.
                      DemoCase{"craters_and_flood.txt", {{"craters", 2.0}, {"crater_depth_max", 0.5}, {"water_added", 20.0}}, "TerrainPreview"},
                      // Summoned monsters: tentacles that reach down and withdraw, a worm that bursts out and dives back.
                      DemoCase{"monster_walk.txt", {{"monsters_summoned", 1.0}, {"monster_beam_blocks", 5.0}, {"monsters_left", 1.0}}},
                      DemoCase{"tentacles.txt", {{"monsters_summoned", 1.0}, {"tentacles", 1.0}, {"tentacles_withdrawn", 1.0}}},
                      DemoCase{"sandworm.txt", {{"monsters_summoned", 1.0}, {"sandworm_bursts", 1.0}, {"sandworms_gone", 1.0}}}),
    CaseName);

}  // namespace
