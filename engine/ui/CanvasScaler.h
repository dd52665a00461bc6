#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Sets the scale factor of the Canvas on the same object. With ScaleWithScreenSize the
/// interface is laid out for `referenceResolution` and scaled to the screen, matching its
/// width (0), its height (1) or a blend of both (log-space, so 0.5 splits a doubling
/// evenly); with ConstantPixelSize it uses `scaleFactor` as given.
class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;

  void Fields(FieldVisitor& v) override;
  float ScaleFactorFor(const Vec2& screenSize) const;
};

}  // namespace engine
