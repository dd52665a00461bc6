// The looks tour (content/demos/looks_tour.txt): every city under each of its weathers,
// with every background, through the executable. Every icon, name and music loop the
// screens ask for must be there, and the last choices must have been taken.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

TEST(LooksTourTest, EveryCityWeatherAndBackgroundShowsWithNothingMissing) {
  const fs::path dir = fs::temp_directory_path() / ("rubbletown-tour-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path log = dir / "output.txt", data = dir / "data";
  const std::string command = std::string(RUBBLETOWN_BINARY) + " --headless --seed 3 --scene VezazIduv --data-dir " +
                              data.string() + " --script " +
                              (fs::path(RUBBLETOWN_SOURCE_DIR) / "content/demos/looks_tour.txt").string() + " >" +
                              log.string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::stringstream output;
  output << std::ifstream(log).rdbuf();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output.str();
  for (const char* missing : {"No icon named", "No text for", "No music", "Icon ", "No weather preset"})
    EXPECT_EQ(output.str().find(missing), std::string::npos) << missing << "\n" << output.str();

  // The tour ends in the harbour under its third weather with the open sky: each press landed.
  engine::KeyValueStore::Open(data);
  EXPECT_EQ(engine::KeyValueStore::GetInt("City", -1), 21);
  EXPECT_EQ(engine::KeyValueStore::GetInt("Weather", -1), 2);
  EXPECT_EQ(engine::KeyValueStore::GetInt("Background", -1), 0);
  engine::KeyValueStore::Close();
  fs::remove_all(dir);
}

}  // namespace
