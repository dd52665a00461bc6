/*
 * Works out a canvas scale factor from the screen size, or hands back the fixed one.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

void CanvasScaler::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("uiScaleMode", uiScaleMode);
  v("referenceResolution", referenceResolution);
  v("matchWidthOrHeight", matchWidthOrHeight);
  v("scaleFactor", scaleFactor);
}

float CanvasScaler::ScaleFactorFor(const Vec2& screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // Keeps zero and negative ratios away from log2.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
    return 1.0f;
  // With match 0.5, a screen twice as wide but equally high gives logs 1 and 0, so 2^0.5, about
  // 1.41.
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(LerpUnclamped(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

}  // namespace engine
