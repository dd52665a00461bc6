/*
 * Forwards a press to the referenced window after raising the shared press event; `exitTween`
 * becomes the `close` argument, and an unset window is skipped.
 */
#include "game/framework/UI/UIButtonTriggerTweenLeaderboard.h"

#include "game/framework/Tween/WindowTween.h"

namespace Orvane::UI {

void UIButtonTriggerTweenLeaderboard::Fields(engine::FieldVisitor& v) {
  UIButton::Fields(v);
  v("windowTween", windowTween);
  v("exitTween", exitTween);
}

void UIButtonTriggerTweenLeaderboard::OnButtonPressed() {
  UIButton::OnButtonPressed();
  if (Orvane::Tween::WindowTween* window = windowTween.Get()) window->TriggerTransition(exitTween);
}

}  // namespace Orvane::UI
