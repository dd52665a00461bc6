/*
 * Runs the base press, so the shared event fires first, then passes `exitTween` to the window's
 * transition as its close flag; without a window only the event is raised.
 */
#include "game/framework/UI/UIButtonTriggerTween.h"

#include "game/framework/Tween/WindowTween.h"

namespace Orvane::UI {

void UIButtonTriggerTween::Fields(engine::FieldVisitor& v) {
  UIButton::Fields(v);
  v("windowTween", windowTween);
  v("exitTween", exitTween);
  v("hideBannerOnOpen", hideBannerOnOpen);
  v("displayBannerOnClose", displayBannerOnClose);
}

void UIButtonTriggerTween::OnButtonPressed() {
  UIButton::OnButtonPressed();
  if (Orvane::Tween::WindowTween* window = windowTween.Get()) window->TriggerTransition(exitTween);
}

}  // namespace Orvane::UI
