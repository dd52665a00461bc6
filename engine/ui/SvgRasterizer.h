#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Turns an SVG document into pixels. The document's view box is fitted into the
/// width x height image, centred, keeping its proportions. Works without a display
/// (the backend draws into memory), so headless runs and tests rasterise too.
/// The backend (librsvg and cairo) lives in engine/ui/svg.
class SvgRasterizer {
 public:
  /// Straight (not premultiplied) RGBA8, row 0 at the top. False with `error` set when
  /// the document does not parse or the size is not positive; `rgba` is then left empty.
  static bool Rasterize(std::string_view document, int width, int height, std::vector<std::uint8_t>& rgba,
                        std::string& error);
};

}  // namespace engine
