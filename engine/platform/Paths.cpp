/*
 * Works out the folders for saved data, cache and resources. Data and cache share one scheme: an
 * environment variable, else a fixed place under the home folder, with the game's folder name
 * added. Data and resource overrides live in one shared state behind a mutex and win while they
 * are not empty; otherwise the answer is worked out afresh on each call.
 */
#include "engine/platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* FolderName = "rubbletown";

struct State {
  std::mutex mutex;
  fs::path dataOverride;
  fs::path resourceDirectory;
};

State& Current() {
  static State state;
  return state;
}

// The XDG rules ignore relative values, so a stray relative setting cannot scatter files around.
fs::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as unset.
  if (!value || !*value) return {};
  fs::path path(value);
  return path.is_absolute() ? path : fs::path();
}

fs::path Home() {
  if (fs::path home = AbsoluteFromEnvironment("HOME"); !home.empty()) return home;
  // Services and some sandboxes run without HOME; the password database still knows it.
  std::vector<char> buffer(16384);
  // The strings of this entry lie in `buffer`, so the folder must be copied into a path before the
  // function returns.
  passwd entry{};
  passwd* found = nullptr;
  // The call also returns 0 when the user has no entry; `found` is then null.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  std::error_code error;
  return fs::current_path(error);
}

fs::path UserFolder(const char* variable, const char* underHome) {
  fs::path base = AbsoluteFromEnvironment(variable);
  // A relative setting such as XDG_CACHE_HOME=tmp arrives here empty, so the home folder decides.
  if (base.empty()) base = Home() / underHome;
  return base / FolderName;
}

}  // namespace

fs::path Paths::DataDirectory() {
  {
    // The inner block releases the lock before the environment is read.
    State& s = Current();
    std::lock_guard lock(s.mutex);
    if (!s.dataOverride.empty()) return s.dataOverride;
  }
  return UserFolder("XDG_DATA_HOME", ".local/share");
}

void Paths::SetDataDirectoryOverride(const fs::path& directory) {
  State& s = Current();
  std::lock_guard lock(s.mutex);
  s.dataOverride = directory;
}

fs::path Paths::CacheDirectory() {
  const fs::path directory = UserFolder("XDG_CACHE_HOME", ".cache");
  std::error_code error;
  // Failure is only logged and the path is returned regardless, so callers must expect that
  // writing there can fail.
  fs::create_directories(directory, error);
  if (error) Log::Warning("Cannot create the cache folder " + directory.string() + ": " + error.message());
  return directory;
}

fs::path Paths::ResourceDirectory() {
  {
    State& s = Current();
    std::lock_guard lock(s.mutex);
    if (!s.resourceDirectory.empty()) return s.resourceDirectory;
  }
  std::error_code error;
  // This link names the running program, so the result does not depend on the current directory.
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  // For /opt/g/bin/rubbletown the candidates are /opt/g/bin/resources, then
  // /opt/g/share/rubbletown/resources.
  if (!error) {
    // Beside the executable (the build tree), then the installed layout: <prefix>/bin/rubbletown
    // with its resources in <prefix>/share/rubbletown/resources.
    for (const fs::path& candidate :
         {executable.parent_path() / "resources", executable.parent_path().parent_path() / "share" / "rubbletown" / "resources"})
      if (fs::is_directory(candidate, error)) return candidate;
  }
  return fs::current_path(error) / "content" / "resources";
}

void Paths::SetResourceDirectory(const fs::path& directory) {
  State& s = Current();
  std::lock_guard lock(s.mutex);
  s.resourceDirectory = directory;
}

}  // namespace engine
