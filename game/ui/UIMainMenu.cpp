/*
 * `Awake` publishes the menu, and a coroutine begun in `Start` clears the black screen.
 */
#include "game/ui/UIMainMenu.h"

#include "game/ui/UIFadeInBlackScreenController.h"

void UIMainMenu::Awake() { instance = this; }

void UIMainMenu::Start() { StartCoroutine(FadeOut()); }

void UIMainMenu::OnDestroy() {
  // A newer menu's entry stays.
  if (instance == this) instance.Reset();
}

engine::Routine UIMainMenu::FadeOut() {
  co_await engine::WaitSeconds(FadeDelay);
  UIFadeInBlackScreenController::FadeOutBlackScreen();
}
