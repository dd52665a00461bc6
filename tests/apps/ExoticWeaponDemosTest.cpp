// The demos of the placed explosives, balloons, beams and portals through the executable:
// each runs on the scene and seed its header names and must show in its figures that its
// weapon did what the header says.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Figure {
  const char* name;
  double atLeast;
};

struct DemoCase {
  const char* script;
  std::vector<Figure> figures;
};

/// The `--scene NAME` and `--seed S` of the demo's header (its command line comment).
std::string HeaderOptions(const fs::path& script) {
  std::ifstream in(script);
  std::string line, options;
  const std::regex scene("--scene\\s+(\\S+)"), seed("--seed\\s+(\\S+)");
  while (std::getline(in, line) && line.rfind('#', 0) == 0) {
    std::smatch m;
    if (std::regex_search(line, m, scene)) options += " --scene " + m[1].str();
    if (std::regex_search(line, m, seed)) options += " --seed " + m[1].str();
  }
  return options;
}

class ExoticWeaponDemosTest : public ::testing::TestWithParam<DemoCase> {};

TEST_P(ExoticWeaponDemosTest, TheDemoDoesWhatItsHeaderSays) {
  const DemoCase& c = GetParam();
  const fs::path script = fs::path(RUBBLETOWN_SOURCE_DIR) / "content/demos" / c.script;
  const std::string options = HeaderOptions(script);
  ASSERT_NE(options.find("--scene"), std::string::npos) << "the header names no scene";
  ASSERT_NE(options.find("--seed"), std::string::npos) << "the header names no seed";

  const fs::path dir = fs::temp_directory_path() / ("rubbletown-exotic-" + std::to_string(::getpid()) + "-" + c.script);
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path stats = dir / "stats.json", log = dir / "output.txt";
  const std::string command = std::string(RUBBLETOWN_BINARY) + " --headless" + options + " --data-dir " +
                              (dir / "data").string() + " --script " + script.string() + " --stats " +
                              stats.string() + " >" + log.string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::stringstream output;
  output << std::ifstream(log).rdbuf();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output.str();
  std::ifstream f(stats);
  ASSERT_TRUE(f);
  const auto figures = nlohmann::json::parse(f);
  for (const Figure& figure : c.figures)
    EXPECT_GE(figures.value(figure.name, 0.0), figure.atLeast) << figure.name;
  fs::remove_all(dir);
}

// Floors leave a little room: another build (the sanitizer's -O0 tree) may roll a piece a
// little differently.
INSTANTIATE_TEST_SUITE_P(
    Demos, ExoticWeaponDemosTest,
    ::testing::Values(
        // Five charges, one press: all five go off and bring storeys down.
        DemoCase{"c4_chain.txt", {{"c4_detonated", 5}, {"blocks_shattered", 10}}},
        // Six rockets: at least five have burst by the end.
        DemoCase{"fireworks_night.txt", {{"fireworks_burst", 5}}},
        // One point: its pull shatters storeys and it ends in its burst.
        DemoCase{"antimatter_downtown.txt", {{"antimatter_bursts", 1}, {"blocks_shattered", 10}}},
        // Fourteen taps: most tie a balloon, and one lifts what it holds (a car or a bench) two metres.
        DemoCase{"balloons_lift.txt", {{"balloons_tied", 5}, {"balloon_lift_max", 2}}},
        // The rubble of the blasts passes from one portal to the other.
        DemoCase{"portals.txt", {{"portal_passages", 3}}},
        // The sweep hits the roofs frame after frame and breaks storeys.
        DemoCase{"particle_beam.txt", {{"beam_hits", 100}, {"blocks_shattered", 5}}},
        // Three saucers, one bolt each, over a town whose SAM sites fire back.
        DemoCase{"ufo_attack.txt",
                 {{"ufo_runs", 3}, {"ufo_bolt_blasts", 2}, {"blocks_shattered", 8}, {"sam_missiles_fired", 1}}},
        // One bomber, a stick of five bombs on the suburb's roofs.
        DemoCase{"bomber_run.txt", {{"bomber_runs", 1}, {"bomber_bombs", 5}, {"bombs_detonated", 4}, {"blocks_shattered", 5}}}),
    [](const auto& tc) {
      std::string name = tc.param.script;
      name = name.substr(0, name.find('.'));
      name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
      return name;
    });

}  // namespace
