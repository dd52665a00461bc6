/*
 * Answers what the game asks about its machine, user and drawing surface. The identifier and the
 * user name come from system files, the password database and the environment, with a fallback
 * wherever a source gives nothing. The only state that changes is the screen size, held in two
 * process-wide atomics that the setter clamps and the getters read without a lock.
 */
#include "engine/platform/Device.h"

#include <openssl/evp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <climits>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

std::atomic<int> g_screenWidth{1920};
std::atomic<int> g_screenHeight{1080};

std::string Trimmed(std::string text) {
  const auto isSpace = [](unsigned char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  while (!text.empty() && isSpace(text.back())) text.pop_back();
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), isSpace));
  return text;
}

std::string MachineName() {
  // machine-id is made once at install time and never changes; the hostname is the last resort.
  for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(file);
    // A file that cannot be opened reads as an empty string, so the loop moves on to the next one.
    std::string id = Trimmed(std::string(std::istreambuf_iterator<char>(in), {}));
    if (!id.empty()) return id;
  }
  // The array is zeroed and gethostname is told it is one byte shorter, so a name cut to fit still
  // ends in a null.
  char host[HOST_NAME_MAX + 1] = {};
  if (gethostname(host, sizeof host - 1) == 0) return host;
  return "unknown";
}

std::string Sha1Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha1(), nullptr) != 1) return {};
  static constexpr char Hex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    hex += Hex[digest[i] >> 4];
    hex += Hex[digest[i] & 15];
  }
  return hex;
}

}  // namespace

// The static is computed on the first call, which is thread-safe, and later calls copy it without
// reading files again.
std::string Device::UniqueIdentifier() {
  // Hashed so the machine id itself never leaves the machine.
  static const std::string id = Sha1Hex(MachineName() + ":" + std::to_string(getuid()));
  return id;
}

std::string Device::UserName() {
  std::string name;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A missing account also returns 0 but leaves `found` null, so both are checked. The strings it
  // points to live in `buffer`.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    // The full name is the first comma-separated field of the comment; the rest is rooms and phones.
    if (found->pw_gecos) {
      name = found->pw_gecos;
      name = Trimmed(name.substr(0, name.find(',')));
    }
    if (name.empty() && found->pw_name) name = found->pw_name;
  }
  if (name.empty())
    if (const char* user = std::getenv("USER")) name = Trimmed(user);
  std::erase_if(name, [](unsigned char c) { return c < 0x20 || c == 0x7F; });
  constexpr size_t MaxBytes = 64;
  if (name.size() > MaxBytes) {
    // `name[end]` is the first byte dropped. If a two-byte letter fills bytes 63 and 64, byte 64
    // is a continuation byte, so `end` steps back to 63 and the whole letter goes.
    size_t end = MaxBytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;  // not inside a letter
    name.resize(end);
  }
  return name;
}

std::string Device::ProductName() { return "Rubbletown"; }
std::string Device::Version() { return "0.1.0"; }
int Device::ShaderLevel() { return 45; }

void Device::SetScreenSize(int width, int height) {
  g_screenWidth = std::max(width, 1);
  g_screenHeight = std::max(height, 1);
}

int Device::ScreenWidth() { return g_screenWidth; }
int Device::ScreenHeight() { return g_screenHeight; }

}  // namespace engine
