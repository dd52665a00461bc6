#pragma once
// Runs a demo script through the headless executable and reads back its --stats, for the
// tests that check a demo does what its header says.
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

namespace DemoRun {

namespace fs = std::filesystem;

/// content/demos/`name` in the source tree.
inline fs::path Demo(const std::string& name) { return fs::path(RUBBLETOWN_SOURCE_DIR) / "content/demos" / name; }

/// The `--scene NAME` and `--seed S` of the demo's header (its command line comment).
inline std::string HeaderOptions(const fs::path& script) {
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

/// Runs `script` headless with `options`, its saves in a fresh folder named after `tag`, and
/// fills `figures` with its --stats. Fails the calling test (with the command and the run's
/// output) when the run does not exit 0 or writes no figures.
inline void Run(const fs::path& script, const std::string& options, const std::string& tag, nlohmann::json& figures) {
  const fs::path dir = fs::temp_directory_path() / ("rubbletown-" + tag + "-" + std::to_string(::getpid()));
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
  ASSERT_TRUE(f) << command;
  figures = nlohmann::json::parse(f);
  fs::remove_all(dir);
}

/// A figure of --stats and the least a demo must reach in it.
struct Figure {
  const char* name;
  double atLeast;
};

/// One row of a demo table: a script in content/demos and the figures it must reach.
struct DemoCase {
  const char* script;
  std::vector<Figure> figures;
};

/// Runs the row's demo on the scene and seed its header names (`tagPrefix` + script names its
/// saves' folder) and checks each of its figures against its floor.
inline void CheckDemo(const DemoCase& c, const std::string& tagPrefix) {
  const fs::path script = Demo(c.script);
  const std::string options = HeaderOptions(script);
  ASSERT_NE(options.find("--scene"), std::string::npos) << "the header names no scene";
  ASSERT_NE(options.find("--seed"), std::string::npos) << "the header names no seed";

  nlohmann::json figures;
  ASSERT_NO_FATAL_FAILURE(Run(script, options, tagPrefix + c.script, figures));
  for (const Figure& figure : c.figures)
    EXPECT_GE(figures.value(figure.name, 0.0), figure.atLeast) << figure.name;
}

/// A row's test name: its script's name without the extension and the underscores.
inline std::string CaseName(const ::testing::TestParamInfo<DemoCase>& tc) {
  std::string name = tc.param.script;
  name = name.substr(0, name.find('.'));
  name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
  return name;
}

}  // namespace DemoRun
