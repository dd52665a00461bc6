/*
 * Builds the start-up scene: the framework controllers first, then a black camera, the object that
 * leads on to the menu, and a title card. The builder itself loads no other scene; that is left to
 * the LoadMainMenu component.
 */
#include "content/scenes/BootScene.h"

#include "content/scenes/FrameworkControllers.h"
#include "content/scenes/UiBuild.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/framework/SceneManagement/LoadMainMenu.h"

namespace {

void BuildBoot(engine::Scene& scene) {
  EnsureFrameworkControllers(scene);
  engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.AddComponent<engine::Camera>().backgroundColor = engine::Color::Black();
  scene.CreateObject("LoadMainMenu").AddComponent<Orvane::SceneManagement::LoadMainMenu>();

  // The title card, over the black screen the menu will fade in from.
  engine::GameObject& card = UiBuild::Canvas(scene, "TitleCard", 1001);
  // Label returns the new text by reference, so its colour can be set in the same statement.
  UiBuild::Label(scene, "Title", card.transform(), "Rubbletown", 120.0f, {0.5f, 0.5f}, {1400.0f, 200.0f}, {0.0f, 30.0f})
      .color = engine::Color::FromHex(0xFFF4D6);
}

}  // namespace

void RegisterBootScene() { engine::SceneManager::Register("Boot", BuildBoot); }
