/*
 * Turns an escape press into a press of the scene's UIButtonScene button. That happens only in the
 * play scene, with no close button listed and the press not already used this frame.
 */
#include "game/ui/EscapeToExitMenuOrGame.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/framework/SceneManagement/UIButtonScene.h"
#include "game/ui/CloseBtnOnEscape.h"

void EscapeToExitMenuOrGame::Update() {
  if (!engine::Input::GetKeyDown("escape")) return;
  // A press that closed a window this frame is spent.
  if (CloseBtnOnEscape::HasCloseBtns() || CloseBtnOnEscape::EscapeHandledThisFrame()) return;
  if (engine::SceneManager::ActiveSceneName() != PlaySceneName) return;
  if (auto* button = engine::FindObjectOfType<Orvane::SceneManagement::UIButtonScene>()) button->OnButtonPressed();
}
