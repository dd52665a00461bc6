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
  /// Transparent particles (smoke, dust, sparks) are drawn into their own target at this
  /// fraction of the scene's resolution, in [0.25, 1], and laid over the scene after its
  /// transparent meshes; 1 draws them straight into the scene in their queue order. Smoke
  /// is soft, so half resolution (the default) looks the same at a quarter of the fill.
  static float ParticleScale();
  static void SetParticleScale(float scale);
  static void Reset();
};

}  // namespace engine
