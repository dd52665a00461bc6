#pragma once
#include "game/framework/UI/UIToggle.h"

namespace Orvane::UI {

/// The slow-motion switch: while on, game time runs at `SlowTimeScale`.
class UIToggleSlowMo : public UIToggle {
 public:
  static constexpr float SlowTimeScale = 0.2f;

  void ToggleValueChanged(engine::Toggle* inputToggle) override;
};

}  // namespace Orvane::UI
