#pragma once
#include "engine/scene/Component.h"

namespace engine {

/// Clips what its object and descendants draw to its rectangle's screen bounds, and
/// keeps the pointer from hitting the clipped parts (scroll view ports carry one).
class RectMask2D final : public Component {};

}  // namespace engine
