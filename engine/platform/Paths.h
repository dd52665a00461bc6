#pragma once
#include <filesystem>

namespace engine {

/// Where the game keeps its saved data, its cache and its text resources.
class Paths {
 public:
  /// The override when set, else $XDG_DATA_HOME/rubbletown, else $HOME/.local/share/rubbletown.
  /// Only names the folder; whoever writes there creates it.
  static std::filesystem::path DataDirectory();
  /// Replaces the data folder (--data-dir, tests); an empty path restores the default.
  static void SetDataDirectoryOverride(const std::filesystem::path& directory);

  /// $XDG_CACHE_HOME/rubbletown, else $HOME/.cache/rubbletown; created when asked for.
  static std::filesystem::path CacheDirectory();

  /// The text-resource folder: the one set, else <executable's folder>/resources when it exists
  /// (the build tree), else <executable's folder>/../share/rubbletown/resources (installed), else
  /// content/resources under the current directory (running from the source tree).
  static std::filesystem::path ResourceDirectory();
  /// An empty path restores the default.
  static void SetResourceDirectory(const std::filesystem::path& directory);

  /// Where screenshots the player shares are saved: the override when set, else the desktop's
  /// pictures folder as xdg-user-dir names it, else $XDG_PICTURES_DIR, else $HOME/Pictures.
  /// Only names the folder; whoever writes there creates it.
  static std::filesystem::path PicturesDirectory();
  /// Replaces the pictures folder (headless runs, tests); an empty path restores the default.
  static void SetPicturesDirectoryOverride(const std::filesystem::path& directory);
  static bool HasPicturesDirectoryOverride();
};

}  // namespace engine
