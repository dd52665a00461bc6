/*
 * Answers questions about the machine and the game: a hashed identifier, fixed product values and
 * the size of the drawing surface. The identifier is worked out once per run, while the size sits
 * in two atomics that can be written and read from different threads.
 */
#include "engine/platform/Device.h"

#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <climits>

namespace engine {
namespace {

std::atomic<int> g_screenWidth{1920};
std::atomic<int> g_screenHeight{1080};

// Text made only of whitespace comes back empty, which MachineName takes as no id.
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
    // A file that cannot be opened reads as empty text, so the loop moves on to the next one.
    std::string id = Trimmed(std::string(std::istreambuf_iterator<char>(in), {}));
    if (!id.empty()) return id;
  }
  // The last byte is never offered to gethostname and stays zero, so a cut-off name still ends
  // properly.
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
  // Each byte gives two digits, high half first: 0xA3 becomes "a3", and SHA-1's 20 bytes make 40
  // digits.
  for (unsigned int i = 0; i < size; ++i) {
    hex += Hex[digest[i] >> 4];
    hex += Hex[digest[i] & 15];
  }
  return hex;
}

}  // namespace

std::string Device::UniqueIdentifier() {
  // Hashed so the machine id itself never leaves the machine.
  static const std::string id = Sha1Hex(MachineName() + ":" + std::to_string(getuid()));
  return id;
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
