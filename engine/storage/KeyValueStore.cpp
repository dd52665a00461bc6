#include "engine/storage/KeyValueStore.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <variant>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/storage/sqlite/SqliteDatabase.h"

namespace engine {
namespace {

constexpr const char* FileName = "store.sqlite3";
// Held (flock) by the one copy of the game that writes the folder's store.
constexpr const char* LockName = "store.lock";

// The variant's index is the kind written to the file, so the order of these types is part of the format.
using Value = std::variant<int, float, std::string>;
constexpr std::int64_t KindInt = 0;
constexpr std::int64_t KindFloat = 1;
constexpr std::int64_t KindText = 2;

// A file that opens but is not ours: wrong tables or columns, or failing SQLite's own check.
class DamagedStore : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct State {
  std::mutex mutex;
  // Everything the store holds; the file is a copy of it as of the last Save plus the pending changes.
  std::map<std::string, Value, std::less<>> values;
  // Keys set or deleted since the last Save.
  std::set<std::string, std::less<>> dirty;
  // DeleteAll was called since the last Save: the file's rows go before the dirty keys are written.
  bool clearAll = false;
  // Saves that wrote to the file.
  std::uint64_t fileWrites = 0;
  std::optional<SqliteDatabase> database;
  std::filesystem::path file;
  bool exitSaveRegistered = false;
  // The lock file's descriptor while this copy owns the folder, else -1.
  int lockFd = -1;
  // Another copy owns the folder: values were read from its file, nothing is written.
  bool readOnly = false;
};

State& Store() {
  static State state;
  return state;
}

SqliteDatabase OpenChecked(const std::filesystem::path& file) {
  SqliteDatabase db(file);
  // Another copy of the game may hold the lock for a moment while it saves.
  db.Execute("PRAGMA busy_timeout = 2000");
  // Rollback journal with synchronous=FULL: a finished Save survives a crash and even a power cut,
  // the store stays one file that is easy to move aside, and saves are rare and small, so the extra
  // syncs cost nothing a player would notice.
  db.Execute("PRAGMA journal_mode = DELETE");
  db.Execute("PRAGMA synchronous = FULL");

  auto check = db.Prepare("PRAGMA quick_check");
  if (!check.Step() || check.TextAt(0) != "ok") {
    std::string report = check.TextAt(0);
    std::replace(report.begin(), report.end(), '\n', ' ');  // one log line
    throw DamagedStore("integrity check failed: " + report);
  }

  auto tables = db.Prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
  std::set<std::string> names;
  while (tables.Step()) names.insert(tables.TextAt(0));
  if (names.empty()) {
    // No declared type on value: SQLite then keeps every value in the storage class it came with.
    db.Execute("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
    return db;
  }
  if (!names.contains("entries")) throw DamagedStore("no entries table");
  auto columns = db.Prepare("PRAGMA table_info(entries)");
  std::string found;
  while (columns.Step()) found += (found.empty() ? "" : ",") + columns.TextAt(1);
  if (found != "key,kind,value") throw DamagedStore("unexpected columns " + found);
  return db;
}

void Load(State& s) {
  auto rows = s.database->Prepare("SELECT key, kind, value FROM entries");
  while (rows.Step()) {
    std::string key = rows.TextAt(0);
    switch (rows.IntAt(1)) {
      case KindInt: {
        const std::int64_t v = rows.IntAt(2);
        s.values[std::move(key)] = static_cast<int>(std::clamp<std::int64_t>(
            v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        break;
      }
      case KindFloat:
        // SQLite stores NaN as NULL.
        s.values[std::move(key)] = rows.TypeAt(2) == SqliteDatabase::Statement::ColumnType::Null
                                       ? std::numeric_limits<float>::quiet_NaN()
                                       : static_cast<float>(rows.FloatAt(2));
        break;
      case KindText: s.values[std::move(key)] = rows.TextAt(2); break;
      default: Log::Warning("Key-value store: skipped key '" + key + "' of unknown kind"); break;
    }
  }
}

void WritePending(State& s) {
  SqliteDatabase& db = *s.database;
  SqliteDatabase::Transaction transaction(db);
  if (s.clearAll) db.Execute("DELETE FROM entries");
  auto put = db.Prepare("INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)");
  auto remove = db.Prepare("DELETE FROM entries WHERE key = ?1");
  for (const std::string& key : s.dirty) {
    const auto it = s.values.find(key);
    if (it == s.values.end()) {
      remove.BindText(1, key);
      remove.Step();
      remove.Reset();
      continue;
    }
    put.BindText(1, key);
    put.BindInt(2, static_cast<std::int64_t>(it->second.index()));
    if (const int* i = std::get_if<int>(&it->second)) put.BindInt(3, *i);
    else if (const float* f = std::get_if<float>(&it->second)) put.BindFloat(3, *f);
    else put.BindText(3, std::get<std::string>(it->second));
    put.Step();
    put.Reset();
  }
  transaction.Commit();
  s.dirty.clear();
  s.clearAll = false;
  ++s.fileWrites;
}

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Keeps the broken file for a bug report instead of deleting the player's progress outright.
bool MoveAside(const std::filesystem::path& file, const std::string& reason) {
  namespace fs = std::filesystem;
  const std::string base = file.string() + ".damaged-" + TimeStamp();
  std::string target = base;
  for (int n = 2; fs::exists(target); ++n) target = base + "-" + std::to_string(n);
  std::error_code error;
  fs::rename(file, target, error);
  if (error) {
    Log::Error("Key-value store " + file.string() + " is damaged (" + reason + ") and could not be moved aside: " +
               error.message());
    return false;
  }
  Log::Warning("Key-value store " + file.string() + " was damaged (" + reason + "); moved it aside to " + target +
               " and started an empty store");
  return true;
}

bool EntriesTableVanished(SqliteDatabase& db) {
  try {
    auto table = db.Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'entries'");
    return table.Step() && table.IntAt(0) == 0;
  } catch (const SqliteDatabase::Error&) {
    return false;  // busy or unreadable: not known to be damaged, so the next save tries again
  }
}

/// Takes the folder's lock, or returns false when another copy of the game holds it.
bool TakeLock(State& s, const std::filesystem::path& directory) {
  const std::string path = (directory / LockName).string();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return true;  // a folder that cannot hold the lock is reported when the store itself fails
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  s.lockFd = fd;
  return true;
}

void ReleaseLock(State& s) {
  if (s.lockFd < 0) return;
  ::flock(s.lockFd, LOCK_UN);
  ::close(s.lockFd);
  s.lockFd = -1;
}

/// Reads the values of a store another copy owns, without changing its file.
void LoadShared(State& s) {
  if (!std::filesystem::exists(s.file)) return;
  try {
    s.database.emplace(s.file);
    s.database->Execute("PRAGMA busy_timeout = 2000");
    auto table = s.database->Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'entries'");
    if (table.Step() && table.IntAt(0) == 1) Load(s);
  } catch (const SqliteDatabase::Error& e) {
    s.values.clear();
    Log::Warning(std::string("Key-value store: could not read the other copy's values: ") + e.what());
  }
  s.database.reset();
}

void Flush(State& s) {
  if (!s.database) {
    s.dirty.clear();
    s.clearAll = false;
    return;
  }
  if (s.dirty.empty() && !s.clearAll) return;
  std::string reason;
  try {
    WritePending(s);
    return;
  } catch (const SqliteDatabase::Error& e) {
    // A file emptied or replaced under us reads as a database without our table: that is
    // damage too, or the values held in memory would never reach a file again.
    if (!e.Damaged() && !EntriesTableVanished(*s.database)) {
      Log::Error(std::string("Key-value store: save failed, will try again on the next save: ") + e.what());
      return;
    }
    reason = e.Damaged() ? std::string(e.what()) : std::string("its table has vanished: ") + e.what();
  }
  // The file broke while open. Memory holds everything, so all of it goes into a fresh file.
  s.database.reset();
  if (MoveAside(s.file, reason)) {
    try {
      s.database.emplace(OpenChecked(s.file));
      s.clearAll = true;
      for (const auto& [key, value] : s.values) s.dirty.insert(key);
      WritePending(s);
      return;
    } catch (const std::runtime_error& e) {
      reason = e.what();
    }
  }
  s.database.reset();
  Log::Error("Key-value store: cannot write " + s.file.string() + " (" + reason + "); keeping values in memory only");
}

void Reset(State& s) {
  s.database.reset();
  s.values.clear();
  s.dirty.clear();
  s.clearAll = false;
}

}  // namespace

void KeyValueStore::Open(const std::filesystem::path& directory) {
  State& s = Store();
  std::lock_guard lock(s.mutex);
  Flush(s);
  Reset(s);
  ReleaseLock(s);
  s.readOnly = false;
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    Log::Error("Key-value store: cannot create " + directory.string() + " (" + error.message() +
               "); keeping values in memory only");
    return;
  }
  s.file = directory / FileName;
  if (!TakeLock(s, directory)) {
    // Two copies writing one store lose each other's updates; the first copy keeps it.
    s.readOnly = true;
    LoadShared(s);
    Log::Warning("Another copy of Rubbletown is using the saved data in " + directory.string() +
                 "; this copy runs without saving, so what it changes is not kept");
    return;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string reason;
    try {
      s.database.emplace(OpenChecked(s.file));
      Load(s);
      if (!s.exitSaveRegistered) {
        // A clean exit saves even when the game forgot to; a crash still loses only unsaved writes.
        std::atexit([] { KeyValueStore::Close(); });
        s.exitSaveRegistered = true;
      }
      return;
    } catch (const DamagedStore& e) {
      reason = e.what();
    } catch (const SqliteDatabase::Error& e) {
      // Opening runs only fixed SQL, so a generic error there means SQLite refuses the file
      // (an unsupported format): kept as it is, the store would never save again.
      if (!e.Damaged() && !e.Generic()) {
        Reset(s);
        Log::Error(std::string("Key-value store: ") + e.what() + "; keeping values in memory only");
        return;
      }
      reason = e.what();
    }
    Reset(s);
    if (attempt > 0 || !MoveAside(s.file, reason)) break;
  }
  Log::Error("Key-value store: cannot open " + s.file.string() + "; keeping values in memory only");
}

void KeyValueStore::Close() {
  State& s = Store();
  std::lock_guard lock(s.mutex);
  Flush(s);
  Reset(s);
  ReleaseLock(s);
  s.readOnly = false;
}

bool KeyValueStore::IsOpen() {
  State& s = Store();
  std::lock_guard lock(s.mutex);
  return s.database.has_value();
}

bool KeyValueStore::IsReadOnly() {
  State& s = Store();
  std::lock_guard lock(s.mutex);
  return s.readOnly;
}

namespace {

template <typename T, typename D>
T Get(std::string_view key, D defaultValue) {
  State& s = Store();
  std::lock_guard lock(s.mutex);
  const auto it = s.values.find(key);
  if (it != s.values.end())
    if (const T* value = std::get_if<T>(&it->second)) return *value;
  return T(defaultValue);
}

void Set(std::string_view key, Value value) {
  State& s = Store();
  std::lock_guard lock(s.mutex);
  s.values.insert_or_assign(std::string(key), std::move(value));
  s.dirty.emplace(key);
}

}  // namespace

std::uint64_t KeyValueStore::FileWrites() {
  State& s = Store();
  std::lock_guard lock(s.mutex);
  return s.fileWrites;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
void KeyValueStore::SetInt(std::string_view key, int value) { Set(key, value); }
float KeyValueStore::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Set(key, value); }

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
  return Get<std::string>(key, defaultValue);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool KeyValueStore::HasKey(std::string_view key) {
  State& s = Store();
  std::lock_guard lock(s.mutex);
  return s.values.find(key) != s.values.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
  State& s = Store();
  std::lock_guard lock(s.mutex);
  const auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty.emplace(key);
}

void KeyValueStore::DeleteAll() {
  State& s = Store();
  std::lock_guard lock(s.mutex);
  s.values.clear();
  s.dirty.clear();
  s.clearAll = true;
}

void KeyValueStore::Save() {
  State& s = Store();
  std::lock_guard lock(s.mutex);
  Flush(s);
}

}  // namespace engine
