#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace engine {

/// The interface's icons: every SVG file of one folder, rasterised at start-up into one
/// texture (the atlas) at the screen's pixel density, and found by file name without its
/// extension ("Bomb" or "Bomb.svg"). Each icon gets a square cell; its view box is fitted
/// into it. Files that do not parse are skipped with a log line.
class IconAtlas {
 public:
  /// Canvas units across that an icon is drawn at most; cells hold that many screen pixels.
  static constexpr float IconUnits = 96.0f;

  /// Rasterises every *.svg of `folder` into cells `cellTexels` pixels square, replacing
  /// what was loaded. Returns how many icons it holds.
  static int Load(const std::filesystem::path& folder, int cellTexels);
  /// Loads the resource folder's icons/ for a canvas drawn at `canvasScale` screen pixels
  /// per unit, once, and again only when a screen needs sharper icons than those held.
  static void EnsureLoaded(float canvasScale);
  /// Cell size for a canvas scale: IconUnits x scale, in [32, 256].
  static int CellTexelsFor(float canvasScale);

  /// The icon's sprite; an unknown name logs a warning once and gives the "Missing" icon
  /// (a ring), so that the button still shows something.
  static std::shared_ptr<Sprite> Get(std::string_view name);
  static bool Has(std::string_view name);
  /// Names held, sorted.
  static std::vector<std::string> Names();
  static std::shared_ptr<Texture> AtlasTexture();
  static int CellTexels();
  /// Forgets every icon (tests).
  static void Clear();
};

}  // namespace engine
