/*
 * Sets up what scenes share: the controllers, the black screen that covers the view, the click
 * sounds and the translated labels. EnsureFrameworkControllers looks up each controller before
 * creating it, so calling it again adds only what is absent. AddInterfaceSounds and LocaliseTexts
 * instead walk the objects a scene holds at that moment, so they belong after its buttons and
 * labels are built. The first of the two ends by calling the second.
 */
#include "content/scenes/FrameworkControllers.h"

#include <string>
#include <utility>
#include <vector>

#include "content/sounds/SoundRecipes.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/framework/Achievements/AchievementsController.h"
#include "game/framework/Audio/AudioController.h"
#include "game/framework/Cloud/CloudController.h"
#include "game/framework/Levels/LevelController.h"
#include "game/framework/Localisation/LocalisationController.h"
#include "game/framework/Localisation/TextTable.h"
#include "game/framework/Localisation/UILocalisedText.h"
#include "game/framework/Notifications/MobileNotificationsController.h"
#include "game/framework/SceneManagement/SceneController.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/framework/UI/UIButton.h"
#include "game/ui/UIFadeInBlackScreenController.h"

namespace {

/// Above every other canvas, so the black screen hides everything.
constexpr int FaderSortingOrder = 1000;

// Builds a canvas of its own with one stretched black image. The controller sits on the root and
// reaches the image on the child through `_fadeScreen`.
void BuildFader(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateObject("BlackScreen");
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Canvas>().sortingOrder = FaderSortingOrder;
  root.AddComponent<engine::CanvasScaler>();
  engine::GameObject& screen = scene.CreateObject("FadeScreen", &root.transform());
  screen.AddComponent<engine::RectTransform>().Stretch();
  auto& image = screen.AddComponent<engine::Image>();
  image.color = engine::Color::Black();
  auto& fader = root.AddComponent<UIFadeInBlackScreenController>();
  fader._fadeScreen = &image;
  fader._fadeDuration = 1.0f;
}

}  // namespace

void EnsureFrameworkControllers(engine::Scene& scene) {
  using Orvane::Achievements::AchievementsController;
  using Orvane::Cloud::CloudController;
  using Orvane::Levels::LevelController;
  using Orvane::SceneManagement::SceneController;
  using Orvane::Statistics::StatisticsController;

  // First, so that every label built after it is written in the stored language.
  if (!Orvane::Localisation::LocalisationController::controller)
    scene.CreateObject("LocalisationController").AddComponent<Orvane::Localisation::LocalisationController>();
  if (!StatisticsController::instanceExists())
    scene.CreateObject("StatisticsController").AddComponent<StatisticsController>();
  // Kept in a local because the cloud controller below needs the pointer, whether the instance was
  // found or has just been created.
  AchievementsController* achievements = AchievementsController::instance();
  if (!achievements) achievements = &scene.CreateObject("AchievementsController").AddComponent<AchievementsController>();
  if (!LevelController::instanceExists()) scene.CreateObject("LevelController").AddComponent<LevelController>();
  // The achievements link and the leaderboard id are set only on creation; a cloud controller that
  // already exists keeps the ones it has.
  if (!CloudController::instanceExists()) {
    auto& cloud = scene.CreateObject("CloudController").AddComponent<CloudController>();
    cloud.achievementsController = achievements;
    cloud.leaderboardId = Game::CitiesDestroyedLeaderboard;
  }
  // The scene names are plain strings and must match the names the scenes are registered under.
  if (!SceneController::Instance) {
    auto& controller = scene.CreateObject("SceneController").AddComponent<SceneController>();
    controller.gameScene = "VezazIduv";
    controller.menuScene = "Menu";
  }
  if (!Orvane::Notifications::MobileNotificationsController::instanceExists()) {
    auto& reminders = scene.CreateObject("MobileNotificationsController")
                          .AddComponent<Orvane::Notifications::MobileNotificationsController>();
    reminders.notificationData = {{"Bomb", "Bomb", "ReminderTitle", "ReminderText", 1},
                                  {"Nuke", "Nuke", "ReminderWeekTitle", "ReminderWeekText", 7}};
  }
  if (!UIFadeInBlackScreenController::instanceExists()) BuildFader(scene);
}

// Adds a new audio object on each call, so it is meant to run once per scene, after the buttons
// exist: a button created later gets no UIButton here.
void AddInterfaceSounds(engine::Scene& scene) {
  engine::GameObject& go = scene.CreateObject("InterfaceAudio");
  auto& audio = go.AddComponent<Orvane::Audio::AudioController>();
  // Priority 0 and 1 (the clicks) share the first source; 2 and above play on the second.
  for (int i = 0; i < 2; ++i) {
    auto& source = go.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    audio._audioSources.emplace_back(&source);
  }
  // Repeats the first source at the front: the list [first, second] becomes [first, first,
  // second], so index 0 and 1 give the first source and index 2 the second.
  audio._audioSources.insert(audio._audioSources.begin(), audio._audioSources.front());
  audio._buttonSound = SoundRecipes::ButtonClick();
  // Buttons that are framework buttons already (scene, exit, restart) keep theirs.
  for (const auto& object : scene.Objects())
    if (object && object->GetComponent<engine::Button>() && !object->GetComponent<Orvane::UI::UIButton>())
      object->AddComponent<Orvane::UI::UIButton>();
  LocaliseTexts(scene);
}

// Finds a label's key from the text it shows now, so the label must still hold wording the table
// knows. Labels with no match, such as a bare number missing from the table, stay as they are.
void LocaliseTexts(engine::Scene& scene) {
  using Orvane::Localisation::UILocalisedText;
  // Gathered first: attaching adds the right-to-left objects to the scene.
  std::vector<std::pair<engine::Text*, std::string>> found;
  for (const auto& object : scene.Objects()) {
    // Labels that already carry the component are passed over, so a repeated call does not attach
    // it twice.
    if (!object || object->GetComponent<UILocalisedText>()) continue;
    engine::Text* text = object->GetComponent<engine::Text>();
    if (!text || text->text.empty()) continue;
    if (auto key = Orvane::Localisation::TextTable::KeyFor(text->text)) found.emplace_back(text, *key);
  }
  // The raw text pointers are used straight away, and the scene's object list is no longer being
  // walked here, so it may grow.
  for (auto& [text, key] : found) UILocalisedText::Attach(*text, key);
}
