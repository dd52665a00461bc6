#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Sizes its object to the preferred size of what it holds: its layout group's
/// children, or its text. Runs in the same pass as the layout groups.
class ContentSizeFitter final : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fields(FieldVisitor& v) override;
  /// `current` with the fitted axes replaced by the preferred size.
  Vec2 PreferredSize(const Vec2& current) const;
};

}  // namespace engine
