/*
 * Checks which folders the engine picks for data, pictures and cache, how text resources are found
 * by name, and what the device reports about itself. The folder tests first set environment
 * variables or an override and then ask Paths, going through the sources from the strongest to the
 * last fallback. Variables are changed through a scope guard, so one case cannot leak into the
 * next. The fixture supplies a temporary folder for files that a test writes and resets the data
 * and resource folders afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "engine/platform/TextResources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// Sets or clears an environment variable for one scope.
class ScopedEnvironment {
 public:
  // The name is kept as a bare pointer, so it must outlive the guard; the tests pass literals. A
  // null value means that the variable is to be unset, which is not the same as setting it to an
  // empty text.
  ScopedEnvironment(const char* name, const char* value) : _name(name) {
    // The old value is copied into a string, because setenv may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name)) _old = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (_old) setenv(_name, _old->c_str(), 1);
    else unsetenv(_name);
  }

 private:
  const char* _name;
  // Holds nothing if the variable was unset before, and then the destructor unsets it again.
  std::optional<std::string> _old;
};

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearCaptured();
    // mkdtemp replaces the six X characters in place, so it needs a writable string, which
    // afterwards holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "rubbletown-platform-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // These settings are static and would outlive the test, pointing into a folder that is about
    // to be deleted.
    Paths::SetDataDirectoryOverride({});
    Paths::SetResourceDirectory({});
    fs::remove_all(dir);
  }
  void Write(const fs::path& relative, const std::string& text) {
    fs::create_directories((dir / relative).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on file before
    // anything reads it.
    std::ofstream(dir / relative) << text;
  }

  fs::path dir;
};

TEST_F(PlatformTest, DataDirectoryPrefersOverrideThenXdgThenHome) {
  struct Case {
    const char* name;
    const char* overridePath;
    const char* xdg;
    const char* expected;
  } cases[] = {
      {"override wins", "/games/rt", "/xdg/data", "/games/rt"},
      {"xdg", nullptr, "/xdg/data", "/xdg/data/rubbletown"},
      {"xdg unset", nullptr, nullptr, "/home/player/.local/share/rubbletown"},
      {"xdg empty", nullptr, "", "/home/player/.local/share/rubbletown"},
      {"xdg relative is ignored", nullptr, "data", "/home/player/.local/share/rubbletown"},
  };
  ScopedEnvironment home("HOME", "/home/player");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
    // An empty path clears the override of the case before. An override is used exactly as given,
    // whereas the other sources get "rubbletown" appended.
    Paths::SetDataDirectoryOverride(c.overridePath ? fs::path(c.overridePath) : fs::path());
    EXPECT_EQ(Paths::DataDirectory(), fs::path(c.expected));
  }
}

TEST_F(PlatformTest, PicturesDirectoryPrefersOverrideThenXdgUserDirThenVariableThenHome) {
  struct Case {
    const char* name;
    const char* overridePath;
    const char* userDirSays;  // what a stand-in xdg-user-dir prints; nullptr: there is none
    int userDirExit;
    const char* variable;
    const char* expected;
  } cases[] = {
      {"override wins", "/tmp/run/pictures", "/home/player/Bilder", 0, "/xdg/pics", "/tmp/run/pictures"},
      {"xdg-user-dir", nullptr, "/home/player/Bilder", 0, "/xdg/pics", "/home/player/Bilder"},
      {"xdg-user-dir answers home: no pictures entry", nullptr, "/home/player", 0, "/xdg/pics", "/xdg/pics"},
      {"xdg-user-dir fails", nullptr, "/home/player/Bilder", 1, "/xdg/pics", "/xdg/pics"},
      {"xdg-user-dir relative", nullptr, "Bilder", 0, nullptr, "/home/player/Pictures"},
      {"nothing installed", nullptr, nullptr, 0, nullptr, "/home/player/Pictures"},
      {"variable relative is ignored", nullptr, nullptr, 0, "pics", "/home/player/Pictures"},
  };
  ScopedEnvironment home("HOME", "/home/player");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path bin = dir / c.name;
    fs::create_directories(bin);
    if (c.userDirSays) {
      // The script fails with 2 unless its first argument is PICTURES; otherwise it prints the
      // answer and ends with the case's exit code. It uses only commands built into the shell,
      // because PATH will hold nothing but this folder.
      Write(bin.filename() / "xdg-user-dir",
            std::string("#!/bin/sh\n[ \"$1\" = PICTURES ] || exit 2\necho '") + c.userDirSays + "'\nexit " +
                std::to_string(c.userDirExit) + "\n");
      fs::permissions(bin / "xdg-user-dir", fs::perms::owner_all);
    }
    // With PATH cut down to this folder, an xdg-user-dir installed on the machine cannot influence
    // the result.
    ScopedEnvironment path("PATH", bin.c_str());
    ScopedEnvironment variable("XDG_PICTURES_DIR", c.variable);
    Paths::SetPicturesDirectoryOverride(c.overridePath ? fs::path(c.overridePath) : fs::path());
    EXPECT_EQ(Paths::PicturesDirectory(), fs::path(c.expected));
  }
  // TearDown does not reset this override, so the test clears it itself.
  Paths::SetPicturesDirectoryOverride({});
}

TEST_F(PlatformTest, CacheDirectoryIsCreatedWhenAskedFor) {
  // HOME points into the temporary folder, so the fallback below creates its cache there and not
  // in the real home.
  ScopedEnvironment home("HOME", dir.c_str());
  {
    ScopedEnvironment xdg("XDG_CACHE_HOME", (dir / "xdg").c_str());
    EXPECT_EQ(Paths::CacheDirectory(), dir / "xdg" / "rubbletown");
    EXPECT_TRUE(fs::is_directory(dir / "xdg" / "rubbletown"));
  }
  ScopedEnvironment xdg("XDG_CACHE_HOME", nullptr);
  EXPECT_EQ(Paths::CacheDirectory(), dir / ".cache" / "rubbletown");
  EXPECT_TRUE(fs::is_directory(dir / ".cache" / "rubbletown"));
}

TEST_F(PlatformTest, TextResourcesAreFoundByPathWithoutExtension) {
  Write("resources/Localisation/English.json", "json");
  Write("resources/Localisation/English.txt", "txt loses to json");
  Write("resources/Notes.txt", "txt");
  Write("resources/Table.csv", "csv");
  // The dot belongs to the name: the extension must be appended to "Levels.v2", not put in place
  // of ".v2".
  Write("resources/Levels.v2.json", "dotted");
  // This is a directory despite its name, so the lookup has to go on to the next extension.
  fs::create_directories(dir / "resources" / "Folder.json");
  Write("resources/Folder.md", "a folder named like a resource is skipped");
  Paths::SetResourceDirectory(dir / "resources");

  struct Case {
    const char* path;
    std::optional<std::string> expected;
  } cases[] = {
      {"Localisation/English", "json"},
      {"Notes", "txt"},
      {"Table", "csv"},
      {"Levels.v2", "dotted"},
      {"Folder", "a folder named like a resource is skipped"},
      {"Missing", std::nullopt},
      {"Localisation/Missing", std::nullopt},
      {"NoSuchFolder/English", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(TextResources::Load(c.path), c.expected);
  }
  EXPECT_TRUE(Log::Captured().empty()) << "a missing resource is the caller's business";
}

TEST_F(PlatformTest, TextResourcesNeverLeaveTheResourceFolder) {
  // Each of these files exists, so only the refusal keeps them from being read.
  Write("Secret.txt", "outside");
  Write("resources/Inner/Secret.txt", "inside");
  Paths::SetResourceDirectory(dir / "resources");
  const std::string absolute = (dir / "Secret").string();
  // The third path ends up inside the folder and is refused all the same, so it is the ".." that
  // counts and not where the path leads. The absolute and the empty path are refused too.
  for (const std::string& path : {std::string("../Secret"), std::string("Inner/../../Secret"),
                                  std::string("Inner/../Inner/Secret"), absolute, std::string()}) {
    SCOPED_TRACE(path);
    Log::ClearCaptured();
    EXPECT_EQ(TextResources::Load(path), std::nullopt);
    EXPECT_TRUE(Log::Contains("Refused")) << "a refused lookup is a bug worth a log line";
  }
  EXPECT_EQ(TextResources::Load("Inner/Secret"), "inside");
}

TEST_F(PlatformTest, DeviceIdentifierIsAStableSha1HexDigest) {
  const std::string id = Device::UniqueIdentifier();
  // A SHA-1 digest has 160 bits, which makes 40 hex digits of 4 bits each.
  ASSERT_EQ(id.size(), 40u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_EQ(Device::UniqueIdentifier(), id);
}

TEST_F(PlatformTest, DeviceUserNameIsOneLineOfTheAccountsName) {
  // The account's comment may carry rooms and phone numbers after the name; they never show.
  const std::string name = Device::UserName();
  EXPECT_FALSE(name.empty()) << "every account has at least a login name";
  EXPECT_LE(name.size(), 64u);
  EXPECT_EQ(name.find(','), std::string::npos) << name;
  // Read as unsigned, the bytes of non-ASCII letters count as 128 or more and pass; only control
  // characters such as line breaks fail.
  for (const unsigned char c : name) EXPECT_GE(c, 0x20) << name;
  EXPECT_EQ(Device::UserName(), name);
}

TEST_F(PlatformTest, DeviceScreenSizeNeverReadsBelowOnePixel) {
  struct Case {
    int width, height, expectedWidth, expectedHeight;
  } cases[] = {{800, 600, 800, 600}, {0, 0, 1, 1}, {-5, 720, 1, 720}};
  // Each side is raised to 1 on its own: -5 x 720 becomes 1 x 720.
  for (const Case& c : cases) {
    Device::SetScreenSize(c.width, c.height);
    EXPECT_EQ(Device::ScreenWidth(), c.expectedWidth);
    EXPECT_EQ(Device::ScreenHeight(), c.expectedHeight);
  }
  // The size is static and outlives this test, so an ordinary one is put back.
  Device::SetScreenSize(1920, 1080);
}

}  // namespace
