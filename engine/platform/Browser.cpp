/*
 * Hands web addresses and prepared mails to the desktop. Each open call first checks its input,
 * then passes the finished address to the opener set by SetOpener, or to SystemOpen when there is
 * none. The opener and its visibility flag are statics shared by the whole process.
 */
#include "engine/platform/Browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {
namespace {

Browser::Opener& CustomOpener() {
  static Browser::Opener opener;
  return opener;
}

bool& OpenerShowsPages() {
  static bool shows = true;
  return shows;
}

bool SystemOpen(const std::string& url) {
  // The file actions send the child's output to /dev/null, so its messages stay out of the game's
  // own output.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // posix_spawnp takes non-const char pointers, so the arguments point into local copies, which
  // must outlive the call.
  std::string program = "xdg-open";
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // Zero means only that the program was started; whether a page then appeared is not known here.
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
  // Bytes are read as unsigned so that UTF-8 bytes above 0x7F pass; as negative chars they would
  // count as below 0x20.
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

bool Browser::IsMailAddress(const std::string& address) {
  const size_t at = address.find('@');
  // For "a@", at is 1 and the size 2, so it is refused here; front() and back() below rely on a
  // host that is not empty.
  if (at == std::string::npos || at == 0 || at + 1 >= address.size() || address.size() > 254) return false;
  if (address.find('@', at + 1) != std::string::npos) return false;
  for (size_t i = 0; i < at; ++i) {
    const unsigned char c = static_cast<unsigned char>(address[i]);
    if (!(std::isalnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-')) return false;
  }
  const std::string host = address.substr(at + 1);
  if (host.front() == '.' || host.front() == '-' || host.back() == '.' || host.find('.') == std::string::npos) return false;
  for (unsigned char c : host)
    if (!(std::isalnum(c) || c == '.' || c == '-')) return false;
  return host.find("..") == std::string::npos;
}

namespace {

/// Everything but the unreserved characters as %XX, so no text can add a header of its own.
std::string PercentEncoded(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high four bits give the first digit and the low four the second: '&' is 0x26 and
      // becomes %26.
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::string Browser::MailToUrl(const std::string& to, const std::string& cc, const std::string& subject,
                               const std::string& body) {
  // Both addresses go into the link unencoded, so they must pass the check first; the empty result
  // is how OpenMail learns of a refusal.
  if (!IsMailAddress(to) || (!cc.empty() && !IsMailAddress(cc))) return {};
  std::string url = "mailto:" + to + "?";
  if (!cc.empty()) url += "cc=" + cc + "&";
  url += "subject=" + PercentEncoded(subject) + "&body=" + PercentEncoded(body);
  return url;
}

bool Browser::OpenMail(const std::string& to, const std::string& cc, const std::string& subject, const std::string& body) {
  const std::string url = MailToUrl(to, cc, subject, body);
  if (url.empty()) {
    Log::Warning("refused to write to the address '" + to + "'");
    return false;
  }
  // IsOpenableUrl is not asked here, since it accepts only http and https.
  if (CustomOpener()) return CustomOpener()(url);
  return SystemOpen(url);
}

void Browser::SetOpener(Opener opener, bool showsPages) {
  // The flag is set before the move below, while `opener` can still be tested; an empty one always
  // counts as showing pages.
  OpenerShowsPages() = showsPages || !opener;
  CustomOpener() = std::move(opener);
}

bool Browser::ShowsPages() { return OpenerShowsPages(); }

}  // namespace engine
