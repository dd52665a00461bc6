/*
 * Starts a coroutine that waits for the delay and then loads the menu directly, without
 * SceneController's fade.
 */
#include "game/framework/SceneManagement/LoadMainMenu.h"

#include "engine/scene/SceneManager.h"

namespace Orvane::SceneManagement {

void LoadMainMenu::Start() { StartCoroutine(LoadAfterDelay()); }

engine::Routine LoadMainMenu::LoadAfterDelay() {
  co_await engine::WaitSeconds(Delay);
  engine::SceneManager::LoadScene(MenuSceneName);
}

}  // namespace Orvane::SceneManagement
