#include "content/scenes/BootScene.h"

#include "content/scenes/FrameworkControllers.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/framework/SceneManagement/LoadMainMenu.h"

namespace {

void BuildBoot(engine::Scene& scene) {
  EnsureFrameworkControllers(scene);
  engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.AddComponent<engine::Camera>().backgroundColor = engine::Color::Black();
  scene.CreateObject("LoadMainMenu").AddComponent<Orvane::SceneManagement::LoadMainMenu>();
}

}  // namespace

void RegisterBootScene() { engine::SceneManager::Register("Boot", BuildBoot); }
