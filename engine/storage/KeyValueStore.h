#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The game's persistent store of ints, floats and texts under text keys.
///
/// Writes stay in memory until Save (or Close) flushes them in one transaction, so a crash loses
/// only what was written since the last Save. Until Open is called the store lives in memory only,
/// which is what tests and tools use. Each key holds one type: reading it as another type gives
/// the default.
class KeyValueStore {
 public:
  /// Loads `directory`/store.sqlite3, creating the directory and the file as needed. A damaged
  /// file is moved aside and an empty store takes its place. Anything held in memory before is
  /// dropped; an already open store is saved and closed first.
  ///
  /// One copy of the game writes a folder's store at a time: Open takes `directory`/store.lock.
  /// When another running copy holds it, this one reads that copy's values, says so in the log,
  /// and lives in memory only (IsReadOnly), so neither copy loses the other's updates.
  static void Open(const std::filesystem::path& directory);
  /// Saves, closes the file and empties the store, which then lives in memory only again.
  static void Close();
  /// True while the store is backed by a file.
  static bool IsOpen();
  /// True when another copy of the game owns the folder given to Open: nothing is saved.
  static bool IsReadOnly();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  /// True when the key holds a value of any type.
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  /// Writes every change since the last Save to disk. Does nothing in memory-only mode.
  static void Save();
  /// How many Saves (and Closes) wrote changes to a file since the program started; a Save
  /// with nothing changed, or in memory-only mode, writes nothing and is not counted.
  static std::uint64_t FileWrites();
};

}  // namespace engine
