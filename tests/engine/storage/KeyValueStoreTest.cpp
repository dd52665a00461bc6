/*
 * Checks that a static key-value store, held in memory and backed by a SQLite file, keeps its
 * values through restarts, kills, damaged files and a second process. Setters change only memory;
 * Save or Close carries the changes to the file, and Reopen plays a restart by closing and opening
 * the same folder. As the store is shared by the whole process, the fixture closes it around each
 * test and supplies a new temporary folder. Two tests fork a child, because a kill or a rival copy
 * needs a process of its own.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/sqlite/SqliteDatabase.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Stored = std::variant<int, float, std::string>;

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whatever the file held is dropped, and the stream closes with the statement, so the next reader
// sees exactly these bytes.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// store.sqlite3.damaged-YYYYMMDD-HHMMSS
bool IsDamagedName(const std::string& name) {
  const std::string prefix = "store.sqlite3.damaged-";
  // A d stands for any digit and the other character for itself, so "20300131-235959" fits.
  const std::string stamp = "dddddddd-dddddd";
  // The length must match exactly, so a name with anything after the stamp is not counted.
  if (name.size() != prefix.size() + stamp.size() || !name.starts_with(prefix)) return false;
  for (size_t i = 0; i < stamp.size(); ++i) {
    const char c = name[prefix.size() + i];
    // The cast is needed because isdigit is undefined for negative values, which a plain char can
    // have.
    if (stamp[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != '-') return false;
  }
  return true;
}

/// Every test gets its own folder and starts from an empty, memory-only store.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // Closing comes before the log is cleared, so messages from closing an earlier store do not
    // count against this test.
    KeyValueStore::Close();
    Log::ClearCaptured();
    std::string pattern = (fs::temp_directory_path() / "rubbletown-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // The store is closed first, since closing may still write into the folder that is removed
    // next.
    KeyValueStore::Close();
    fs::remove_all(dir);
  }
  /// What a restart does: everything in memory is gone, only the file remains.
  void Reopen() {
    KeyValueStore::Close();
    KeyValueStore::Open(dir);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(KeyValueStore::IsOpen());
  }
  std::vector<fs::path> DamagedFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
      if (IsDamagedName(entry.path().filename().string())) found.push_back(entry.path());
    return found;
  }

  fs::path dir;
};

// The type held by the variant picks the setter. get_if gives null for a type that is not held, so
// a string is all that remains for the last branch.
void Put(const std::string& key, const Stored& value) {
  if (const int* i = std::get_if<int>(&value)) KeyValueStore::SetInt(key, *i);
  else if (const float* f = std::get_if<float>(&value)) KeyValueStore::SetFloat(key, *f);
  else KeyValueStore::SetString(key, std::get<std::string>(value));
}

void ExpectHolds(const std::string& key, const Stored& value) {
  SCOPED_TRACE("key '" + key + "'");
  ASSERT_TRUE(KeyValueStore::HasKey(key));
  if (const int* i = std::get_if<int>(&value)) {
    // The odd default exposes a value stored under another type, because such a read would return
    // the default.
    EXPECT_EQ(KeyValueStore::GetInt(key, -12345), *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    // Bit patterns, so NaN and the sign of zero count too.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(KeyValueStore::GetFloat(key, -12345.0f)), std::bit_cast<std::uint32_t>(*f));
  } else {
    EXPECT_EQ(KeyValueStore::GetString(key, "<default>"), std::get<std::string>(value));
  }
}

// Only a Save with something to write reaches the file, so code may save freely.
TEST_F(KeyValueStoreTest, FileWritesCountTheSavesThatWroteChanges) {
  KeyValueStore::SetInt("Memory", 1);
  // The test compares differences, since the counter may already have moved in earlier tests.
  const std::uint64_t start = KeyValueStore::FileWrites();
  KeyValueStore::Save();
  EXPECT_EQ(KeyValueStore::FileWrites(), start) << "memory only";
  Reopen();
  // The count is taken afresh here, so anything written by opening the file is left out.
  const std::uint64_t opened = KeyValueStore::FileWrites();
  KeyValueStore::Save();
  EXPECT_EQ(KeyValueStore::FileWrites(), opened) << "nothing changed";
  KeyValueStore::SetInt("Level", 2);
  KeyValueStore::Save();
  KeyValueStore::Save();
  // Two saves followed one change, and only the first had something to write.
  EXPECT_EQ(KeyValueStore::FileWrites(), opened + 1);
  KeyValueStore::DeleteKey("Level");
  KeyValueStore::Close();
  EXPECT_EQ(KeyValueStore::FileWrites(), opened + 2) << "closing wrote the deletion";
}

TEST_F(KeyValueStoreTest, ValuesSurviveARestartIncludingChangesMadeAfterTheLastSave) {
  // These are the extremes of each type and awkward texts. The text with a zero byte is given its
  // length of 3, because a plain literal would end at the zero.
  const std::vector<std::pair<std::string, Stored>> values = {
      {"IntMax", INT_MAX},
      {"IntMin", INT_MIN},
      {"Zero", 0},
      {"NegativeZero", -0.0f},
      {"Pi", 3.14159274f},
      {"Tiny", std::numeric_limits<float>::denorm_min()},
      {"Infinity", std::numeric_limits<float>::infinity()},
      {"NotANumber", std::numeric_limits<float>::quiet_NaN()},
      {"Empty", std::string()},
      {"Unicode", std::string("Ünïcødé 漢字 ⛏")},
      {"WithZeroByte", std::string("a\0b", 3)},
      {"", std::string("empty key")},
      {"k'); DROP TABLE entries; --", 7},
  };
  KeyValueStore::Open(dir);
  for (const auto& [key, value] : values) Put(key, value);
  KeyValueStore::Save();
  // Retyped and added after the Save: Close must write them.
  KeyValueStore::SetString("Zero", "now a text");
  KeyValueStore::SetInt("Late", 5);

  Reopen();
  // "Zero" is left out because its stored type has changed since; it is checked on its own below.
  for (const auto& [key, value] : values)
    if (key != "Zero") ExpectHolds(key, value);
  ExpectHolds("Zero", std::string("now a text"));
  ExpectHolds("Late", 5);
}

TEST_F(KeyValueStoreTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
  // Texts that look like numbers, so a converting read would return 7 instead of the default.
  const std::vector<std::pair<std::string, Stored>> stored = {
      {"AnInt", 7}, {"AFloat", 7.0f}, {"AText", std::string("7")}};
  KeyValueStore::Open(dir);
  for (const auto& [key, value] : stored) Put(key, value);
  // The same checks run twice: first on the values in memory, then on those read back from the
  // file after Reopen.
  for (const char* phase : {"in memory", "after a restart"}) {
    SCOPED_TRACE(phase);
    for (const auto& [key, value] : stored) {
      SCOPED_TRACE(key);
      EXPECT_EQ(KeyValueStore::GetInt(key, -1), std::holds_alternative<int>(value) ? 7 : -1);
      EXPECT_EQ(KeyValueStore::GetFloat(key, -1.0f), std::holds_alternative<float>(value) ? 7.0f : -1.0f);
      EXPECT_EQ(KeyValueStore::GetString(key, "def"), std::holds_alternative<std::string>(value) ? "7" : "def");
      // Getting the default does not mean that the key is missing.
      EXPECT_TRUE(KeyValueStore::HasKey(key));
    }
    Reopen();
  }
}

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideAndAFreshStoreOpens) {
  struct Case {
    const char* name;
    // Prepares the file at the given path and must leave the store closed, because the test opens
    // it next.
    std::function<void(const fs::path& file)> make;
    // Tells whether Open has to move the file aside.
    bool damaged;
  };
  const std::vector<Case> cases = {
      {"garbage bytes",
       [](const fs::path& file) {
         // The pattern is repeatable and starts with byte 13, so it cannot pass for a SQLite
         // header, which starts with the letter S.
         std::string bytes;
         for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
         WriteBytes(file, bytes);
       },
       true},
      {"another program's database",
       [](const fs::path& file) { SqliteDatabase(file).Execute("CREATE TABLE scores (player TEXT, points INTEGER)"); },
       true},
      {"entries table with other columns",
       [](const fs::path& file) { SqliteDatabase(file).Execute("CREATE TABLE entries (key TEXT, value)"); },
       true},
      {"corrupt table page",
       [this](const fs::path& file) {
         KeyValueStore::Open(dir);
         for (int i = 0; i < 50; ++i) KeyValueStore::SetString("Stale" + std::to_string(i), "old progress");
         // Closing writes the fifty entries, so the bytes read next belong to a complete file.
         KeyValueStore::Close();
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 4096u);
         // The first 4096 bytes stay intact, so the header still looks valid and the damage lies
         // further in.
         for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
         WriteBytes(file, bytes);
       },
       true},
      // SQLite refuses it ("unsupported file format"); kept, the game would never save again.
      {"schema format SQLite does not know",
       [this](const fs::path& file) {
         KeyValueStore::Open(dir);
         KeyValueStore::SetString("Stale0", "old progress");
         KeyValueStore::Close();
         std::string bytes = ReadBytes(file);
         // Bytes 44 to 47 of a SQLite header hold the schema format, highest byte first. These
         // values make it 128, while SQLite knows only 1 to 4.
         bytes[44] = bytes[45] = bytes[46] = 0;
         bytes[47] = static_cast<char>(0x80);
         WriteBytes(file, bytes);
       },
       true},
      // SQLite reads a zero-length file as an empty database: nothing to set aside.
      {"empty file", [](const fs::path& file) { WriteBytes(file, ""); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyValueStore::Close();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "store.sqlite3";
    c.make(file);
    // The copy is taken before Open, which may move the file away.
    const std::string original = ReadBytes(file);
    // Some cases use the store to prepare their file, so the log is emptied to hold only what Open
    // reports.
    Log::ClearCaptured();

    KeyValueStore::Open(dir);
    ASSERT_TRUE(KeyValueStore::IsOpen());
    // Two of the cases saved this key before the damage; the fresh store must not show it.
    EXPECT_FALSE(KeyValueStore::HasKey("Stale0"));
    const std::vector<fs::path> moved = DamagedFiles();
    if (c.damaged) {
      ASSERT_EQ(moved.size(), 1u);
      EXPECT_EQ(ReadBytes(moved[0]), original) << "the damaged file must be kept as it was";
      EXPECT_TRUE(Log::Contains(moved[0].filename().string())) << "the log must say where the file went";
    } else {
      EXPECT_TRUE(moved.empty());
      EXPECT_TRUE(Log::Captured().empty());
    }

    // The replacement is a working store, not set aside again on the next start.
    KeyValueStore::SetInt("Fresh", 3);
    Reopen();
    EXPECT_EQ(KeyValueStore::GetInt("Fresh"), 3);
    // A second start must not add another damaged file: the count stays at 1, or at 0 for the
    // empty file.
    EXPECT_EQ(DamagedFiles().size(), moved.size());
  }
}

TEST_F(KeyValueStoreTest, FileDamagedWhileOpenIsRebuiltFromMemoryOnSave) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"overwritten with other bytes", std::string(8192, 'x')},
      // SQLite reads an emptied file as a database without our table.
      {"truncated to 0 bytes", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyValueStore::Close();
    fs::remove_all(dir);
    fs::create_directories(dir);
    KeyValueStore::Open(dir);
    KeyValueStore::SetInt("Saved", 1);
    // This save matters: "Saved" is no longer a pending change when the damage comes, so a rebuild
    // that wrote only pending changes would lose it.
    KeyValueStore::Save();
    // The file is overwritten behind the back of the open store, which meets the damage only at a
    // later save.
    WriteBytes(dir / "store.sqlite3", c.bytes);
    KeyValueStore::SetInt("Pending", 2);
    KeyValueStore::Save();
    EXPECT_EQ(DamagedFiles().size(), 1u);
    // Both the value saved before the damage and the one pending at the time are written again.
    Reopen();
    EXPECT_EQ(KeyValueStore::GetInt("Saved"), 1);
    EXPECT_EQ(KeyValueStore::GetInt("Pending"), 2);
  }
}

TEST_F(KeyValueStoreTest, ASecondCopyOnTheSameFolderReadsButNeverWrites) {
  // The first copy: a child that owns the folder until the parent lets it go on.
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    KeyValueStore::Open(dir);
    // The child leaves by _exit, so it never returns into the test framework, where TearDown would
    // delete the folder that the parent still uses. The different exit codes show in the parent's
    // message which step failed.
    if (!KeyValueStore::IsOpen() || KeyValueStore::IsReadOnly()) _exit(2);
    KeyValueStore::SetInt("TimePlayed", 100);
    KeyValueStore::Save();
    char c = 1;
    // Blocks until the parent has finished with its own copy, so the child holds the folder all
    // that time.
    if (write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 1) _exit(3);
    KeyValueStore::SetInt("TimePlayed", 160);
    KeyValueStore::Close();
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);

  KeyValueStore::Open(dir);
  EXPECT_TRUE(KeyValueStore::IsReadOnly());
  EXPECT_FALSE(KeyValueStore::IsOpen());
  EXPECT_TRUE(Log::Contains("Another copy of Rubbletown is using the saved data")) << "the player must be told";
  EXPECT_EQ(KeyValueStore::GetInt("TimePlayed"), 100) << "the second copy starts from the saved progress";
  // These changes live only in the parent's memory; neither Save nor Close may carry them to the
  // file.
  KeyValueStore::SetInt("TimePlayed", 130);
  KeyValueStore::SetInt("SecondCopy", 1);
  KeyValueStore::Save();
  KeyValueStore::Close();

  // The parent has closed its copy by now, so the child's last write comes after everything the
  // second copy tried.
  ASSERT_EQ(write(go[1], &c, 1), 1);
  int status = 0;
  // Waiting for the child makes sure that it has written 160 and released the folder before the
  // parent opens it.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child ended with status " << status;
  for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);

  // Once the first copy has gone, the folder is free again and holds only the first copy's values.
  Reopen();
  EXPECT_FALSE(KeyValueStore::IsReadOnly());
  // The result is neither the 100 of the first save nor the 130 set by the second copy.
  EXPECT_EQ(KeyValueStore::GetInt("TimePlayed"), 160);
  EXPECT_FALSE(KeyValueStore::HasKey("SecondCopy"));
}

TEST_F(KeyValueStoreTest, SavedValuesSurviveAKillAndUnsavedOnesDoNot) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    KeyValueStore::Open(dir);
    if (!KeyValueStore::IsOpen()) _exit(2);
    KeyValueStore::SetInt("Kept", 41);
    KeyValueStore::SetString("Changed", "saved");
    KeyValueStore::Save();
    // Three kinds of unsaved change are pending at the kill: a new key, a changed value and a
    // deletion.
    KeyValueStore::SetInt("Unsaved", 1);
    KeyValueStore::SetString("Changed", "unsaved");
    KeyValueStore::DeleteKey("Kept");
    // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to save. The _exit
    // after it is reached only if the signal could not be raised, and the parent then fails the
    // test.
    raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;

  KeyValueStore::Open(dir);
  ASSERT_TRUE(KeyValueStore::IsOpen());
  EXPECT_EQ(KeyValueStore::GetInt("Kept"), 41);
  EXPECT_EQ(KeyValueStore::GetString("Changed"), "saved");
  EXPECT_FALSE(KeyValueStore::HasKey("Unsaved"));
  // A killed owner must not make the file count as damaged.
  EXPECT_TRUE(DamagedFiles().empty());
}

TEST_F(KeyValueStoreTest, DeletionsReachTheDisk) {
  KeyValueStore::Open(dir);
  for (const char* key : {"A", "B", "C"}) KeyValueStore::SetInt(key, 1);
  KeyValueStore::Save();

  KeyValueStore::DeleteKey("A");
  // Deleting a key that was never set is allowed and must not disturb the save.
  KeyValueStore::DeleteKey("NeverSet");
  EXPECT_FALSE(KeyValueStore::HasKey("A"));
  EXPECT_EQ(KeyValueStore::GetInt("A", -1), -1);
  KeyValueStore::Save();
  Reopen();
  EXPECT_FALSE(KeyValueStore::HasKey("A"));
  EXPECT_TRUE(KeyValueStore::HasKey("B"));
  EXPECT_TRUE(KeyValueStore::HasKey("C"));

  // Keys written after DeleteAll must survive the wipe that the same save performs.
  KeyValueStore::DeleteAll();
  EXPECT_FALSE(KeyValueStore::HasKey("B"));
  // The file still holds C = 1 at this point, so the wipe has to come before the new values are
  // written for C to end as 2.
  KeyValueStore::SetInt("C", 2);
  KeyValueStore::SetInt("D", 3);
  // There is no Save here: the Close inside Reopen writes both the wipe and the new keys.
  Reopen();
  EXPECT_FALSE(KeyValueStore::HasKey("B"));
  EXPECT_EQ(KeyValueStore::GetInt("C"), 2);
  EXPECT_EQ(KeyValueStore::GetInt("D"), 3);
}

TEST_F(KeyValueStoreTest, WithoutOpenTheStoreLivesInMemoryAndLogsNothing) {
  KeyValueStore::SetInt("Score", 9);
  KeyValueStore::SetString("Name", "Ada");
  KeyValueStore::Save();
  KeyValueStore::DeleteKey("Name");
  EXPECT_FALSE(KeyValueStore::IsOpen());
  EXPECT_EQ(KeyValueStore::GetInt("Score"), 9);
  EXPECT_FALSE(KeyValueStore::HasKey("Name"));
  EXPECT_TRUE(Log::Captured().empty());
  // Even Save leaves no file behind while no folder has been opened.
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(KeyValueStoreTest, UnusableFolderFallsBackToMemoryWithAnError) {
  // A plain file stands where a parent folder is needed, so the folder cannot be created, whatever
  // rights the user has.
  WriteBytes(dir / "NotAFolder", "x");
  KeyValueStore::Open(dir / "NotAFolder" / "Save");
  EXPECT_FALSE(KeyValueStore::IsOpen());
  EXPECT_FALSE(Log::Captured().empty());
  KeyValueStore::SetInt("Score", 4);
  // Saving without a file must do no harm, and the value stays readable from memory.
  KeyValueStore::Save();
  EXPECT_EQ(KeyValueStore::GetInt("Score"), 4);
}

}  // namespace
