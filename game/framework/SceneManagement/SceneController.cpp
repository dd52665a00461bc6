/*
 * Turns scene and exit button events into scene loads and a quit request. The first controller to
 * wake claims Instance and survives loads; later ones remove themselves. Subscriptions last only
 * while the component is enabled, and each load happens in the callback of a fade to black.
 */
#include "game/framework/SceneManagement/SceneController.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Advertising.h"
#include "game/core/ScreenFade.h"
#include "game/framework/SceneManagement/UIButtonScene.h"
#include "game/framework/UI/UIButtonExit.h"

namespace Orvane::SceneManagement {

void SceneController::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("gameScene", gameScene);
  v("menuScene", menuScene);
}

void SceneController::Awake() {
  SceneController* existing = Instance.Get();
  // A controller already being destroyed does not count, so its successor can take over.
  if (existing && existing != this && !existing->IsDestroying()) {
    // The first controller stays in charge.
    SetEnabled(false);
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // A run started in the play scene itself (--scene) is showing the play scene.
  ActiveScene = engine::SceneManager::ActiveSceneName() == gameScene ? SceneName::Game : SceneName::Menu;
}

void SceneController::OnDestroy() {
  // Only the holder clears the reference; a duplicate being destroyed leaves the first controller
  // registered.
  if (Instance == this) Instance.Reset();
}

void SceneController::OnEnable() {
  engine::Ref<SceneController> self(this);
  _subscriptions->scene = UIButtonScene::onButtonPressedE.Subscribe([self](SceneName name) {
    if (self) self->LoadScene(name);
  });
  _subscriptions->exit = UI::UIButtonExit::onButtonPressedE.Subscribe([self] {
    if (self) self->ExitApplication();
  });
}

void SceneController::OnDisable() {
  _subscriptions->scene.Reset();
  _subscriptions->exit.Reset();
}

void SceneController::LoadScene(SceneName sceneName) {
  // The controller may be gone by the time the fade calls back, so the callback checks this Ref
  // before reading the scene names.
  engine::Ref<SceneController> self(this);
  ScreenFade::ToBlack([self, sceneName] {
    if (!self) return;
    switch (sceneName) {
      case SceneName::Menu:
        // Set before the load, so code run by the load already sees the new value. It does not
        // change at the button press itself.
        ActiveScene = SceneName::Menu;
        engine::SceneManager::LoadScene(self->menuScene);
        Advertising::Active().HideBanner();
        break;
      case SceneName::Game:
        ActiveScene = SceneName::Game;
        engine::SceneManager::LoadScene(self->gameScene);
        break;
      default:
        break;  // the screen stays black
    }
  });
}

void SceneController::ExitApplication() { engine::Application::RequestQuit(); }

}  // namespace Orvane::SceneManagement
