/*
 * Runs the base press first, then the window's transition between two optional banner requests.
 */
#include "game/framework/UI/UIButtonTriggerTween.h"

#include "game/core/Advertising.h"
#include "game/framework/SceneManagement/SceneController.h"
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
  // Showing is limited to the Game scene; the hide request below goes out in any scene.
  if (displayBannerOnClose && SceneManagement::SceneController::ActiveScene == SceneManagement::SceneName::Game)
    Advertising::Active().ShowBanner();
  // False toggles, so one button can open and close; true leaves a closed window closed.
  if (Orvane::Tween::WindowTween* window = windowTween.Get()) window->TriggerTransition(exitTween);
  if (hideBannerOnOpen) Advertising::Active().HideBanner();
}

}  // namespace Orvane::UI
