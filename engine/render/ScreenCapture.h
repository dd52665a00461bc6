#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// The last rendered frame.
class ScreenCapture {
 public:
  /// 8-bit RGB, row 0 at the top; empty (and 0 x 0) when nothing has been drawn.
  static std::vector<std::uint8_t> CaptureRgb(int& width, int& height);
  /// Writes the last frame as a PNG.
  static bool WritePng(const std::string& path, std::string& error);
};

}  // namespace engine
