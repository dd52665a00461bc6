#pragma once
#include <functional>
#include <string>

namespace engine {

/// Opens outside web pages in the system browser.
class Browser {
 public:
  using Opener = std::function<bool(const std::string& url)>;

  /// An address the browser may be handed: http or https, a host, and no spaces,
  /// quotes or control characters.
  static bool IsOpenableUrl(const std::string& url);
  /// Hands `url` to the system browser (xdg-open, started without a shell and not
  /// waited for); false when the address is refused or the browser cannot be started.
  static bool OpenUrl(const std::string& url);
  /// Replaces how pages are opened (headless runs and tests); empty restores the system browser.
  static void SetOpener(Opener opener);
};

}  // namespace engine
