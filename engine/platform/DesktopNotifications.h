#pragma once
#include <functional>
#include <string>

namespace engine {

/// Pop-up notifications through the desktop's notification service (libnotify, over the
/// session bus). There is no scheduling on the desktop: a notification shows now or not at all.
class DesktopNotifications {
 public:
  using Shower = std::function<bool(const std::string& title, const std::string& body, const std::string& icon)>;

  /// Shows one notification; false when no notification service runs (no session bus, no
  /// notification daemon) or it refused. `icon` is an icon name or file path, may be empty.
  static bool Show(const std::string& title, const std::string& body, const std::string& icon);
  /// Replaces how notifications are shown (headless runs and tests); empty restores the desktop's.
  static void SetShower(Shower shower);
};

}  // namespace engine
