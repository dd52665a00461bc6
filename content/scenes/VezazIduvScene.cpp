#include "content/scenes/VezazIduvScene.h"

#include "content/scenes/Backdrop.h"
#include "content/scenes/FrameworkControllers.h"
#include "content/scenes/UiBuild.h"
#include "content/sounds/SoundRecipes.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/core/AudioController.h"
#include "game/core/Game.h"
#include "game/core/OneTimeSetup.h"
#include "game/core/PoolManager.h"
#include "game/core/WeaponController.h"
#include "game/framework/SceneManagement/UIButtonScene.h"
#include "game/framework/UI/UIButton.h"
#include "game/ui/EscapeToExitMenuOrGame.h"
#include "game/ui/FadeOutBlackScreen.h"

namespace {

using engine::Color;

/// Shows the stored option once the game controller has loaded it.
class GameOptionToggle final : public engine::Behaviour {
 public:
  void Start() override {
    if (auto* toggle = gameObject().GetComponent<engine::Toggle>())
      toggle->SetIsOnWithoutNotify(Game::GameSettings.CarExplosionCauseDamage);
  }
};

void BuildSoundManager(engine::Scene& scene) {
  engine::GameObject& go = scene.CreateObject("AudioController");
  go.AddComponent<engine::AudioListener>();
  auto& oneShots = go.AddComponent<engine::AudioSource>();
  oneShots.playOnAwake = false;
  auto& held = go.AddComponent<engine::AudioSource>();
  held.playOnAwake = false;
  held.loop = true;
  auto& audio = go.AddComponent<AudioController>();
  audio._audioSource = &oneShots;
  audio._holdAudio = &held;
  audio._buildingBreak = SoundRecipes::BuildingBreaks();
  audio.buttonClick = SoundRecipes::ButtonClick();
  audio.maxSounds = 2;
}

void BuildHud(engine::Scene& scene) {
  engine::GameObject& canvas = UiBuild::Canvas(scene, "HudCanvas", 10);

  engine::Button& menu = UiBuild::Button(scene, "MenuButton", canvas.transform(), "Menu", Color::FromHex(0x5B6770),
                                         {0.0f, 1.0f}, {220.0f, 90.0f}, {30.0f, -30.0f});
  menu.gameObject().AddComponent<Orvane::SceneManagement::UIButtonScene>().sceneName =
      Orvane::SceneManagement::SceneName::Menu;

  engine::Button& restart = UiBuild::Button(scene, "RestartButton", canvas.transform(), "Restart", Color::FromHex(0xE8743B),
                                            {0.0f, 1.0f}, {260.0f, 90.0f}, {270.0f, -30.0f});
  restart.gameObject().AddComponent<Orvane::UI::UIButton>();
  restart.onClick.AddListener([] {
    if (Game* game = Game::Instance.Get()) game->RestartLevel(Game::CurrentCityIndex());
  });

  engine::GameObject& option = UiBuild::Rect(scene, "CarDamageToggle", canvas.transform(), {1.0f, 1.0f}, {90.0f, 90.0f},
                                             {-30.0f, -30.0f});
  option.AddComponent<engine::Image>().color = Color::FromHex(0x2F3A40);
  auto& checkmark = UiBuild::Rect(scene, "Checkmark", option.transform(), {0.5f, 0.5f}, {56.0f, 56.0f})
                        .AddComponent<engine::Image>();
  checkmark.color = Color::FromHex(0xF2C14E);
  checkmark.raycastTarget = false;
  auto& toggle = option.AddComponent<engine::Toggle>();
  toggle.graphic = &checkmark;
  toggle.onValueChanged.AddListener([](bool on) {
    if (Game* game = Game::Instance.Get()) game->SetCarExplosionCauseDamage(on);
  });
  option.AddComponent<GameOptionToggle>();
  UiBuild::Label(scene, "CarDamageCaption", option.transform(), "Car blasts", 34.0f, {0.0f, 0.5f}, {260.0f, 90.0f},
                 {-280.0f, 0.0f})
      .alignment = engine::TextAnchor::MiddleRight;
}

void BuildVezazIduv(engine::Scene& scene) {
  EnsureFrameworkControllers(scene);
  BuildBackdrop(scene, false);

  scene.CreateObject("Game").AddComponent<Game>();
  scene.CreateObject("PoolManager").AddComponent<PoolManager>()._initialPoolSize = 10;
  BuildSoundManager(scene);
  scene.CreateObject("WeaponController").AddComponent<WeaponController>();
  scene.CreateObject("OneTimeSetup").AddComponent<OneTimeSetup>();
  scene.CreateObject("EscapeToExitMenuOrGame").AddComponent<EscapeToExitMenuOrGame>();
  BuildHud(scene);
  scene.CreateObject("FadeOutBlackScreen").AddComponent<FadeOutBlackScreen>();
}

}  // namespace

void RegisterVezazIduvScene() { engine::SceneManager::Register("VezazIduv", BuildVezazIduv); }
