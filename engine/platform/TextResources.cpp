/*
 * Loads a text file named without its extension: the path is checked, a matching file is looked
 * up, and its bytes are read whole. A refused path or a read error is logged, while a file that is
 * not found gives an empty result without a log line.
 */
#include "engine/platform/TextResources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool StaysInside(const fs::path& relative) {
  // Joining a rooted path to the resource folder would replace that folder altogether.
  if (relative.empty() || relative.has_root_path()) return false;
  // Whole parts are compared, so "a/../b" is refused but "a..b" passes.
  return std::none_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; });
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) {
    Log::Warning("Cannot read text resource " + file.string());
    return std::nullopt;
  }
  return text;
}

std::optional<fs::path> Find(const fs::path& base) {
  std::error_code error;
  for (const char* extension : {".json", ".txt"}) {
    fs::path file = base;
    // Appending keeps dots in the name: "level.1" becomes "level.1.json", where replacing the
    // extension would lose the ".1".
    file += extension;
    if (fs::is_regular_file(file, error)) return file;
  }
  std::vector<fs::path> matches;
  // Only the folder itself is searched. For "notes", "notes.xml" matches but "notes.en.xml" does
  // not, as its stem is "notes.en".
  for (fs::directory_iterator it(base.parent_path(), error), end; !error && it != end; it.increment(error))
    if (it->path().stem() == base.filename() && it->is_regular_file(error)) matches.push_back(it->path());
  if (matches.empty()) return std::nullopt;
  // Folder order is arbitrary; sorting keeps the choice the same on every machine.
  return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::optional<std::string> TextResources::Load(std::string_view path) {
  const fs::path relative(path);
  if (!StaysInside(relative)) {
    Log::Warning("Refused text resource path '" + std::string(path) + "': it must stay inside the resource folder");
    return std::nullopt;
  }
  const std::optional<fs::path> file = Find(Paths::ResourceDirectory() / relative);
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

}  // namespace engine
