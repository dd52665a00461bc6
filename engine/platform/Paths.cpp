/*
 * Works out the game's folders afresh on each call, from overrides, environment variables, the
 * password database and the running executable's location. The overrides share one state behind a
 * mutex, and an empty path there means none is set. Lookups that have an override read it under
 * the lock, then release the lock before trying the slower fallbacks. Of the folders returned,
 * only the cache folder is created here.
 */
#include "engine/platform/Paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* FolderName = "rubbletown";

struct State {
  std::mutex mutex;
  fs::path dataOverride;
  fs::path resourceDirectory;
  fs::path picturesOverride;
};

// Built on first use, so it is ready even if another static initialiser sets a folder early.
State& Current() {
  static State state;
  return state;
}

// The XDG rules ignore relative values, so a stray relative setting cannot scatter files around.
fs::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one count the same, and callers take the empty path as a cue
  // for their next fallback.
  if (!value || !*value) return {};
  fs::path path(value);
  return path.is_absolute() ? path : fs::path();
}

fs::path Home() {
  if (fs::path home = AbsoluteFromEnvironment("HOME"); !home.empty()) return home;
  // Services and some sandboxes run without HOME; the password database still knows it.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  // The error code overload keeps a failed lookup from throwing.
  std::error_code error;
  return fs::current_path(error);
}

// With XDG_DATA_HOME=/srv/data the data folder is /srv/data/rubbletown; with it unset and
// HOME=/home/a it is /home/a/.local/share/rubbletown.
fs::path UserFolder(const char* variable, const char* underHome) {
  fs::path base = AbsoluteFromEnvironment(variable);
  if (base.empty()) base = Home() / underHome;
  return base / FolderName;
}

/// The folder `xdg-user-dir PICTURES` prints (started without a shell, its output read
/// through a pipe); empty when it is missing, fails or names no absolute folder.
fs::path XdgUserPictures() {
  int pipeEnds[2];
  // Close-on-exec keeps both pipe ends from leaking into the child. The copy that dup2 makes on
  // its standard output does not inherit the flag, so that one stays open.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // argv needs writable char pointers, so the words are held in strings that outlive the spawn
  // call.
  std::string program = "xdg-user-dir", which = "PICTURES";
  char* argv[] = {program.data(), which.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "xdg-user-dir", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end before reading: while any writer is open, read waits
  // for more instead of reporting the end.
  close(pipeEnds[1]);
  std::string out;
  if (rc == 0) {
    char buffer[512];
    ssize_t n = 0;
    while (out.size() < 4096 && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    int status = 0;
    // Reaps the child so that no zombie stays behind, and gives the exit status that decides
    // whether its output counts.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
  }
  close(pipeEnds[0]);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  // Trailing line ends are already gone, so a newline still here means several lines, which cannot
  // be one folder name.
  if (out.empty() || out.find('\n') != std::string::npos) return {};
  fs::path path(out);
  // Without a pictures entry it answers the home folder itself: not a place for pictures.
  if (!path.is_absolute() || path == Home()) return {};
  return path;
}

}  // namespace

fs::path Paths::PicturesDirectory() {
  {
    // The inner block frees the lock before the child process is started, so other threads need
    // not wait for that program to finish.
    State& s = Current();
    std::lock_guard lock(s.mutex);
    if (!s.picturesOverride.empty()) return s.picturesOverride;
  }
  if (fs::path xdg = XdgUserPictures(); !xdg.empty()) return xdg;
  if (fs::path variable = AbsoluteFromEnvironment("XDG_PICTURES_DIR"); !variable.empty()) return variable;
  return Home() / "Pictures";
}

void Paths::SetPicturesDirectoryOverride(const fs::path& directory) {
  State& s = Current();
  std::lock_guard lock(s.mutex);
  s.picturesOverride = directory;
}

bool Paths::HasPicturesDirectoryOverride() {
  State& s = Current();
  std::lock_guard lock(s.mutex);
  return !s.picturesOverride.empty();
}

fs::path Paths::DataDirectory() {
  {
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
  // A failure is logged rather than thrown, and the path is still returned, so callers must cope
  // with a folder that does not exist.
  std::error_code error;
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
  // This link names the running executable, so the search does not depend on the current
  // directory. For /opt/g/bin/rubbletown it tries /opt/g/bin/resources, then
  // /opt/g/share/rubbletown/resources.
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    // Beside the executable (the build tree), then the installed layout: <prefix>/bin/rubbletown
    // with its resources in <prefix>/share/rubbletown/resources.
    for (const fs::path& candidate :
         {executable.parent_path() / "resources", executable.parent_path().parent_path() / "share" / "rubbletown" / "resources"})
      if (fs::is_directory(candidate, error)) return candidate;
  }
  // The last resort is returned without checking that it exists.
  return fs::current_path(error) / "content" / "resources";
}

void Paths::SetResourceDirectory(const fs::path& directory) {
  State& s = Current();
  std::lock_guard lock(s.mutex);
  s.resourceDirectory = directory;
}

}  // namespace engine
