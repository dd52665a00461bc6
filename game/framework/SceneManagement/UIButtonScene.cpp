/*
 * Runs the base press, then raises the class-wide event that SceneController answers while it is
 * enabled.
 */
#include "game/framework/SceneManagement/UIButtonScene.h"

namespace Orvane::SceneManagement {

void UIButtonScene::Fields(engine::FieldVisitor& v) {
  UIButton::Fields(v);
  v("sceneName", sceneName);
}

void UIButtonScene::OnButtonPressed() {
  UIButton::OnButtonPressed();
  onButtonPressedE.Invoke(sceneName);
}

}  // namespace Orvane::SceneManagement
