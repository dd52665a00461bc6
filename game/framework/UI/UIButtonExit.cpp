/*
 * Raises the shared press event first, then the exit event.
 */
#include "game/framework/UI/UIButtonExit.h"

namespace Orvane::UI {

void UIButtonExit::OnButtonPressed() {
  UIButton::OnButtonPressed();
  onButtonPressedE.Invoke();
}

}  // namespace Orvane::UI
