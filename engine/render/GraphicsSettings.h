#pragma once

namespace engine {

/// Quality switches of the renderer. Both change the picture: the render scale draws
/// the 3D scene at a fraction of the screen's resolution and stretches it up; high
/// dynamic range draws into a floating-point target and tone-maps it.
class GraphicsSettings {
 public:
  /// In [0.25, 2]; 1 draws at the screen's resolution.
  static float RenderScale();
  static void SetRenderScale(float scale);
  static bool Hdr();
  static void SetHdr(bool on);
  static void Reset();
};

}  // namespace engine
