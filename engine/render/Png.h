#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// PNG files of 8-bit pixels, row 0 at the top.
class Png {
 public:
  /// `channels` is 3 (RGB) or 4 (RGBA).
  static bool Write(const std::string& path, int width, int height, int channels,
                    const std::vector<std::uint8_t>& pixels, std::string& error);
  /// Reads any PNG as `channels` channels per pixel.
  static bool Read(const std::string& path, int& width, int& height, int channels, std::vector<std::uint8_t>& pixels,
                   std::string& error);
};

}  // namespace engine
