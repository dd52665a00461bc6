// The arrows between the folders point down: the engine knows no game, the game no content,
// and the game's core and framework know no interface and no weapon (they reach them
// through seams in core: WeaponMenu, FiredWeapon, ScreenFade, WeaponDefaults).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rule {
  const char* folder;
  std::vector<const char*> forbidden;  // include prefixes
};

TEST(LayeringTest, NoIncludePointsUp) {
  const fs::path root = RUBBLETOWN_SOURCE_DIR;
  const Rule rules[] = {
      {"engine", {"game/", "content/", "apps/"}},
      {"game", {"content/", "apps/"}},
      {"game/core", {"game/ui/", "game/weapons/"}},
      {"game/framework", {"game/ui/", "game/weapons/"}},
  };
  for (const Rule& rule : rules) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / rule.folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        if (line.rfind("#include \"", 0) != 0) continue;
        const std::string target = line.substr(10);
        for (const char* prefix : rule.forbidden)
          EXPECT_NE(target.rfind(prefix, 0), 0u)
              << fs::relative(entry.path(), root).string() << ":" << n << " includes " << target;
      }
    }
    EXPECT_GT(files, 0) << rule.folder;
  }
}

}  // namespace
