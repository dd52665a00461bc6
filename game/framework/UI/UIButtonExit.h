#pragma once
#include "engine/base/Event.h"
#include "game/framework/UI/UIButton.h"

namespace Orvane::UI {

/// A button that asks to leave the game; the scene controller quits on its event.
class UIButtonExit : public UIButton {
 public:
  static inline engine::Event<> onButtonPressedE;

  void OnButtonPressed() override;
};

}  // namespace Orvane::UI
