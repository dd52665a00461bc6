#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Text files under the resource folder (Paths::ResourceDirectory), found by path without extension.
class TextResources {
 public:
  /// The contents of `path`.json, else `path`.txt, else the first file (by name) whose stem is the
  /// last part of `path`. Nothing when missing, or when `path` is absolute or has a ".." part:
  /// a lookup never leaves the resource folder.
  static std::optional<std::string> Load(std::string_view path);
};

}  // namespace engine
