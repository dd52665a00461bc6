#pragma once
#include <string>

namespace engine {

/// What the game knows about the machine it runs on.
class Device {
 public:
  /// 40 hex digits, the same on every run for one machine and user, different across users.
  static std::string UniqueIdentifier();
  /// The name the user goes by on this machine: the account's full name when it has one,
  /// else the login name; empty when neither is known. At most 64 bytes, whole letters.
  static std::string UserName();
  static std::string ProductName();
  static std::string Version();
  /// Shader capability level of the desktop renderer.
  static int ShaderLevel();

  /// Size of the drawing surface in pixels; the renderer sets it, 1920x1080 until then.
  /// Sizes below 1 read as 1, so a minimised window never divides by zero.
  static void SetScreenSize(int width, int height);
  static int ScreenWidth();
  static int ScreenHeight();
};

}  // namespace engine
