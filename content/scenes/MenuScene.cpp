#include "content/scenes/MenuScene.h"

#include <memory>

#include "content/art/MeshShapes.h"
#include "content/city/CityContent.h"
#include "content/scenes/AchievementsWindow.h"
#include "content/scenes/Backdrop.h"
#include "content/scenes/FrameworkControllers.h"
#include "content/scenes/LanguageWindow.h"
#include "content/scenes/LinksWindow.h"
#include "content/scenes/ReviewPrompt.h"
#include "content/scenes/SettingsWindow.h"
#include "content/scenes/SocialPanels.h"
#include "content/scenes/StatisticsWindow.h"
#include "content/scenes/UiBuild.h"
#include "content/sounds/Soundscape.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GravitySelect.h"
#include "game/core/Layers.h"
#include "game/framework/Localisation/TextTable.h"
#include "game/framework/SceneManagement/UIButtonScene.h"
#include "game/framework/UI/UIButtonExit.h"
#include "game/ui/UIMainMenu.h"

namespace {

using engine::Color;

void BuildMenu(engine::Scene& scene) {
  EnsureFrameworkControllers(scene);
  // The title city stands under the same gravity as the cities of the play scene, whose
  // storeys are made to hold it.
  scene.CreateObject("GravitySelect").AddComponent<GravitySelect>();
  // Close to the street and looking up a little, so Downtown's towers rise behind the buttons.
  BackdropLook look;
  look.cameraPosition = {0.0f, 5.0f, -34.0f};
  look.cameraPitch = -6.0f;
  BuildBackdrop(scene, look);
  engine::GameObject& ground =
      MeshShapes::MeshObject(scene, "Ground",
                             MeshShapes::BoxMesh({220.0f, 10.0f, 30.0f}, Color(0.45f, 0.7f, 0.32f), Color(0.52f, 0.38f, 0.25f)),
                             std::make_shared<engine::Material>("Lit"), {0.0f, -5.0f, 5.0f});
  ground.SetLayer(Layers::Ground);
  ground.AddComponent<engine::BoxCollider>().SetSize({220.0f, 10.0f, 30.0f});
  AddCityScenery(scene, 0, 0.0f);

  engine::GameObject& canvas = UiBuild::Canvas(scene, "MenuCanvas", 0);
  // A dark copy just below the title keeps it readable over the bright sky.
  UiBuild::Label(scene, "TitleShadow", canvas.transform(), "Rubbletown", 150.0f, {0.5f, 1.0f}, {1400.0f, 220.0f},
                 {6.0f, -98.0f})
      .color = Color(0.1f, 0.14f, 0.22f, 0.55f);
  UiBuild::Label(scene, "Title", canvas.transform(), "Rubbletown", 150.0f, {0.5f, 1.0f}, {1400.0f, 220.0f}, {0.0f, -90.0f})
      .color = Color::FromHex(0xFFF4D6);

  engine::Button& play = UiBuild::Button(scene, "PlayButton", canvas.transform(), Orvane::Localisation::TextTable::Get("Play"), Color::FromHex(0xE8743B),
                                         {0.5f, 0.5f}, {460.0f, 130.0f}, {0.0f, 20.0f});
  play.gameObject().AddComponent<Orvane::SceneManagement::UIButtonScene>().sceneName =
      Orvane::SceneManagement::SceneName::Game;
  engine::Button& quit = UiBuild::Button(scene, "QuitButton", canvas.transform(), Orvane::Localisation::TextTable::Get("Quit"), Color::FromHex(0x5B6770),
                                         {0.5f, 0.5f}, {320.0f, 100.0f}, {0.0f, -140.0f});
  quit.gameObject().AddComponent<Orvane::UI::UIButtonExit>();
  AddSettingsWindow(scene, canvas.transform(), false);
  BuildSocialPanels(scene, canvas.transform());
  BuildStatisticsWindow(scene, canvas.transform());
  BuildAchievementsWindow(scene, canvas.transform());
  BuildLinksWindow(scene, canvas.transform());
  BuildReviewPrompt(scene, canvas.transform());
  BuildLanguageWindow(scene, canvas.transform());
  // Each window is built next to the button that opens it; an open window is drawn over
  // all of the menu's buttons (its own close button on it), the language window over the
  // progress screens, whose texts it changes.
  for (const char* window : {"SettingsWindow", "LeaderboardWindow", "StatisticsWindow", "AchievementsWindow",
                             "LinksWindow", "ReviewPrompt", "LanguageWindow"})
    for (engine::Transform* child : canvas.transform().Children())
      if (child->gameObject().name == window) {
        child->SetAsLastSibling();
        break;
      }

  // The title's tune, and the city quieter behind it.
  Soundscape::Add(scene, "Menu", 0.4f);
  scene.CreateObject("UIMainMenu").AddComponent<UIMainMenu>();
  AddInterfaceSounds(scene);
}

}  // namespace

void RegisterMenuScene() { engine::SceneManager::Register("Menu", BuildMenu); }
