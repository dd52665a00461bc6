// The share demo through the executable: the camera button saves the frame as a PNG in the
// run's own pictures folder (never the player's), and the message names it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/apps/DemoRun.h"

namespace fs = std::filesystem;

namespace {

// What one run leaves behind: the raw wait status from std::system, the parsed --stats figures
// (null if the run wrote no file), and the command line followed by the log, for failure messages
// and text searches.
struct ShareRun {
  int status = -1;
  nlohmann::json figures;
  std::string output;
};

// Runs the share demo in dir and waits for it to end. Callers vary only extra, so runs in the same
// dir share the data folder and overwrite each other's log.
ShareRun RunShare(const fs::path& dir, const std::string& extra) {
  const fs::path script = DemoRun::Demo("share_photo.txt");
  const fs::path stats = dir / "stats.json", log = dir / "output.txt";
  // Without this, a run that writes no figures would be read with those of the run before.
  fs::remove(stats);
  const std::string command = std::string(RUBBLETOWN_BINARY) + " --headless" + DemoRun::HeaderOptions(script) +
                              " --data-dir " + (dir / "data").string() + " --script " + script.string() + extra +
                              " --stats " + stats.string() + " >" + log.string() + " 2>&1";
  ShareRun run;
  run.status = std::system(command.c_str());
  std::stringstream output;
  output << std::ifstream(log).rdbuf();
  run.output = command + "\n" + output.str();
  if (std::ifstream f(stats); f) run.figures = nlohmann::json::parse(f);
  return run;
}

TEST(SharePhotoDemoTest, TheCameraButtonSavesAPngInTheRunsPicturesFolder) {
  // The process id keeps test processes running at the same time out of each other's folders.
  const fs::path dir = fs::temp_directory_path() / ("rubbletown-share-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The last.png file is never read here; the option is passed because the run without it, at the
  // end, has no renderer to take a photo from.
  const ShareRun run = RunShare(dir, " --screenshot " + (dir / "last.png").string());
  // Must come before the figures are read, since value() throws on null JSON.
  ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
  EXPECT_EQ(run.figures.value("photos_shared", 0.0), 1.0) << run.output;
  const fs::path photo = run.figures.value("photo_path", std::string());
  EXPECT_EQ(photo.parent_path(), dir / "data" / "pictures") << run.output;
  std::ifstream png(photo, std::ios::binary);
  ASSERT_TRUE(png) << photo;
  // A PNG starts with byte 0x89 and then the letters PNG, hence the comparison from magic + 1. The
  // zero fill makes a shorter file compare unequal.
  char magic[8] = {};
  png.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_GT(fs::file_size(photo), 10000u) << "a whole frame, not an empty picture";
  EXPECT_NE(run.output.find("picture saved to " + photo.string()), std::string::npos);

  // Another folder when asked; without a renderer nothing is saved and the run says so.
  const ShareRun elsewhere = RunShare(dir, " --screenshot " + (dir / "last.png").string() + " --pictures-dir " + (dir / "mine").string());
  EXPECT_EQ(fs::path(elsewhere.figures.value("photo_path", std::string())).parent_path(), dir / "mine") << elsewhere.output;
  const ShareRun blind = RunShare(dir, "");
  EXPECT_EQ(blind.figures.value("photos_shared", 0.0), 0.0) << blind.output;
  EXPECT_EQ(blind.figures.value("photos_failed", 0.0), 1.0) << blind.output;
  fs::remove_all(dir);
}

}  // namespace
