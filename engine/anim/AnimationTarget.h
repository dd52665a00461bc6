#pragma once
#include <string_view>

namespace engine {

/// A component that takes animated values itself (a renderer forwarding to its
/// material, a control that must recompute on change). Interface only, so any engine
/// folder can implement it without linking the animation library.
class AnimationTarget {
 public:
  virtual ~AnimationTarget() = default;
  /// Sets `property` (as the clip names it, "_Color.r") to `value`; true when handled.
  virtual bool SetAnimatedFloat(std::string_view component, std::string_view property, float value) = 0;
};

}  // namespace engine
