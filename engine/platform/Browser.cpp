/*
 * Filters web addresses and hands the accepted ones to a custom opener if one is set, else to
 * xdg-open. The filter runs before either, so a custom opener sees only accepted addresses too.
 * The started process is collected on a detached thread.
 */
#include "engine/platform/Browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {
namespace {

Browser::Opener& CustomOpener() {
  static Browser::Opener opener;
  return opener;
}

bool SystemOpen(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's output is dropped so that it does not mix with the game's own.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "xdg-open";
  // argv needs writable strings, hence the copies; the address travels as one argument.
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  // Success means only that the process started, not that a page was shown.
  const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Log::Warning("could not start xdg-open to show " + url);
    return false;
  }
  // xdg-open hands the page over and ends; collect it without holding up the frame.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace

bool Browser::IsOpenableUrl(const std::string& url) {
  std::string rest;
  if (url.rfind("https://", 0) == 0)
    rest = url.substr(8);
  else if (url.rfind("http://", 0) == 0)
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest[0] == '/' || rest[0] == '-') return false;
  // Read as unsigned, bytes above 0x7F pass; as signed values they would be negative and fall
  // under the 0x20 limit.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
  return true;
}

bool Browser::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("refused to open the address '" + url + "'");
    return false;
  }
  if (CustomOpener()) return CustomOpener()(url);
  return SystemOpen(url);
}

void Browser::SetOpener(Opener opener) { CustomOpener() = std::move(opener); }

}  // namespace engine
