#include "content/scenes/VezazIduvScene.h"

#include "content/city/CityContent.h"
#include "content/scenes/FrameworkControllers.h"
#include "content/scenes/ScoreDisplay.h"
#include "content/scenes/SettingsWindow.h"
#include "content/scenes/ShareButton.h"
#include "content/scenes/UiBuild.h"
#include "content/sounds/SoundRecipes.h"
#include "content/sounds/Soundscape.h"
#include "content/terrain/TerrainContent.h"
#include "content/weapons/gravity/GravityWeapons.h"
#include "content/weapons/storms/StormWeapons.h"
#include "content/weapons/WeaponMenuContent.h"
#include "content/weapons/aircraft/SteeredAircraft.h"
#include "content/weapons/beams/BeamWeapons.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/core/AudioController.h"
#include "game/core/CameraDrag.h"
#include "game/core/CameraInstance.h"
#include "game/core/CameraZoom.h"
#include "game/core/ChangeResolution.h"
#include "game/core/Game.h"
#include "game/core/GravitySelect.h"
#include "game/core/Layers.h"
#include "game/core/OneTimeSetup.h"
#include "game/core/PoolManager.h"
#include "game/core/ProjectileDropPosition.h"
#include "game/core/ShakeManager.h"
#include "game/core/InputProcess.h"
#include "game/core/WeaponController.h"
#include "game/framework/Localisation/TextTable.h"
#include "game/framework/Audio/AudioController.h"
#include "game/framework/SceneManagement/UIButtonScene.h"
#include "game/framework/UI/UIButton.h"
#include "game/ui/EscapeToExitMenuOrGame.h"
#include "game/ui/Menu.h"
#include "game/ui/FadeOutBlackScreen.h"
#include "game/weapons/explosives/C4Manager.h"

namespace {

using engine::Color;

/// Where the camera rig rests: above the street, in front of the city, and how far the
/// drag may pan it either way.
constexpr float CameraRigHeight = 22.0f;
// The drop marker's local z is the negative of this value, so changing the depth moves the camera
// but leaves the marker on the plane z = 0.
constexpr float CameraRigDepth = -60.0f;
// Half the width of the drag's box: 32 gives a box 64 wide, reaching from x = -32 to x = 32.
constexpr float CameraRigRangeX = 32.0f;

/// Shows the stored option once the game controller has loaded it.
class GameOptionToggle final : public engine::Behaviour {
 public:
  // Runs the comparison once at the start, so the box need not wait for its first Update to show
  // the option.
  void Start() override { Update(); }
  // The settings window has the same switch: follow whichever changed it.
  void Update() override {
    // Writes to the toggle only when it differs from the setting, and without notifying. A
    // notifying write would run the listener set in BuildHud, which plays the button sound and
    // stores the option again.
    if (auto* toggle = gameObject().GetComponent<engine::Toggle>())
      if (toggle->IsOn() != Game::GameSettings.CarExplosionCauseDamage)
        toggle->SetIsOnWithoutNotify(Game::GameSettings.CarExplosionCauseDamage);
  }
};

// Puts the listener and two sources on one object. The first source serves single sounds; the
// second loops, so a held sound lasts until it is stopped. Neither plays on awake.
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
  // Fetches the shared clips; if nothing has asked for them before, they are synthesised here,
  // while the scene is being built.
  audio._buildingBreak = SoundRecipes::BuildingBreaks();
  audio.buttonClick = SoundRecipes::ButtonClick();
  audio.maxSounds = 2;
}

void BuildHud(engine::Scene& scene, Game& controller, InputProcess& input) {
  engine::GameObject& canvas = UiBuild::Canvas(scene, "HudCanvas", 10);
  Menu& weaponMenu = AddWeaponMenuToPlayScene(scene, canvas.transform(), input);
  controller._menu = &weaponMenu;
  input._menu = &weaponMenu;
  input._canvas = canvas.GetComponent<engine::Canvas>();

  engine::Button& menu = UiBuild::Button(scene, "MenuButton", canvas.transform(), Orvane::Localisation::TextTable::Get("Menu"), Color::FromHex(0x5B6770),
                                         {0.0f, 1.0f}, {220.0f, 90.0f}, {30.0f, -30.0f});
  menu.gameObject().AddComponent<Orvane::SceneManagement::UIButtonScene>().sceneName =
      Orvane::SceneManagement::SceneName::Menu;

  engine::Button& restart = UiBuild::Button(scene, "RestartButton", canvas.transform(), Orvane::Localisation::TextTable::Get("Restart"), Color::FromHex(0xE8743B),
                                            {0.0f, 1.0f}, {260.0f, 90.0f}, {270.0f, -30.0f});
  restart.gameObject().AddComponent<Orvane::UI::UIButton>();
  restart.onClick.AddListener([] {
    if (Game* game = Game::Instance.Get()) game->RestartLevel(Game::CurrentCityIndex());
  });

  engine::GameObject& option = UiBuild::Rect(scene, "CarDamageToggle", canvas.transform(), {1.0f, 1.0f}, {90.0f, 90.0f},
                                             {-30.0f, -30.0f});
  // A light rim round the dark box, so that the box reads as one to tick while it is empty.
  option.AddComponent<engine::Image>().color = Color::FromHex(0xC9D3DA);
  auto& box = UiBuild::Rect(scene, "Box", option.transform(), {0.5f, 0.5f}, {80.0f, 80.0f}).AddComponent<engine::Image>();
  box.color = Color::FromHex(0x2F3A40);
  box.raycastTarget = false;
  auto& checkmark = UiBuild::Rect(scene, "Checkmark", option.transform(), {0.5f, 0.5f}, {70.0f, 70.0f})
                        .AddComponent<engine::Image>();
  checkmark.sprite = UiBuild::Icon("Check");
  checkmark.raycastTarget = false;
  // What the toggle switches, drawn beside its box on a dark backing, so the caption reads
  // over a white cloud too.
  auto& backing = UiBuild::Rect(scene, "CarBlastsBacking", option.transform(), {0.0f, 0.5f}, {330.0f, 90.0f}, {-340.0f, 0.0f})
                      .AddComponent<engine::Image>();
  backing.sprite = engine::SpriteFactory::RoundedRect({330.0f, 90.0f}, 16.0f);
  backing.type = engine::Image::Type::Sliced;
  backing.color = Color(0.1f, 0.13f, 0.16f, 0.55f);
  backing.raycastTarget = false;
  auto& what = UiBuild::Rect(scene, "CarBlastsIcon", option.transform(), {0.0f, 0.5f}, {80.0f, 80.0f}, {-90.0f, 0.0f})
                   .AddComponent<engine::Image>();
  what.sprite = UiBuild::Icon("CarBlasts");
  what.raycastTarget = false;
  auto& toggle = option.AddComponent<engine::Toggle>();
  toggle.graphic = &checkmark;
  toggle.onValueChanged.AddListener([](bool on) {
    if (auto* audio = Orvane::Audio::AudioController::controller.Get()) audio->PlayButtonSound();
    if (Game* game = Game::Instance.Get()) game->SetCarExplosionCauseDamage(on);
  });
  option.AddComponent<GameOptionToggle>();
  engine::Text& carBlasts = UiBuild::Label(scene, "CarDamageCaption", option.transform(), Orvane::Localisation::TextTable::Get("CarBlasts"),
                                           34.0f, {0.0f, 0.5f}, {220.0f, 82.0f}, {-320.0f, 0.0f});
  carBlasts.alignment = engine::TextAnchor::MiddleRight;
  // One long word ("Autoexplosionen") or two on two lines, never split.
  carBlasts.bestFit = true;
  carBlasts.minSize = 18.0f;
  carBlasts.maxSize = 34.0f;

  AddSettingsWindow(scene, canvas.transform(), true);
  BuildShareButton(scene, canvas.transform());
}

/// The rig the drag pans carries the input; the camera sits on a child so the shake can
/// move it around the rig's origin. The drop marker rides along, up and to the left.
InputProcess& BuildCameraRig(engine::Scene& scene, Game& game) {
  // The bounds are an object of their own rather than a child of the rig, so they stay in place
  // while the rig pans. As a trigger on the IgnoreRaycast layer, the box neither pushes bodies nor
  // catches pointer rays.
  engine::GameObject& bounds = scene.CreateObject("CameraBounds");
  bounds.SetLayer(Layers::IgnoreRaycast);
  auto& box = bounds.AddComponent<engine::BoxCollider>();
  box.SetIsTrigger(true);
  box.SetSize({CameraRigRangeX * 2.0f, 80.0f, 4.0f});
  bounds.transform().SetPosition({0.0f, CameraRigHeight, CameraRigDepth});

  engine::GameObject& rig = scene.CreateObject("CameraRig");
  // The rig starts at the same point as the bounds, so the drag has equal room to the left and to
  // the right.
  rig.transform().SetPosition({0.0f, CameraRigHeight, CameraRigDepth});
  auto& input = rig.AddComponent<InputProcess>();
  auto& drag = rig.AddComponent<CameraDrag>();
  drag._cameraBounds = &box;

  engine::GameObject& cameraObject = scene.CreateObject("Main Camera", &rig.transform());
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = ChangeResolution::WideOrthographicSize;
  // The sky stands at z = 269 and the clouds at z = 235, which is 329 and 295 units from a camera
  // at z = -60, so the far plane must stay well beyond that.
  camera.farClipPlane = 1000.0f;
  camera.backgroundColor = Color(0.78f, 0.88f, 0.97f);
  cameraObject.AddComponent<CameraInstance>();
  cameraObject.AddComponent<ShakeManager>();
  cameraObject.AddComponent<ChangeResolution>();
  rig.AddComponent<CameraZoom>();

  engine::GameObject& drop = scene.CreateObject("ProjectileDropPosition", &rig.transform());
  // Relative to the rig at (0, 22, -60) this gives the world position (-22, 48, 0): the z of 60
  // cancels the rig's depth.
  drop.transform().SetLocalPosition({-22.0f, 26.0f, -CameraRigDepth});
  drop.AddComponent<ProjectileDropPosition>();

  game._inputProcess = &input;
  game._cameraDrag = &drag;
  return input;
}

void BuildVezazIduv(engine::Scene& scene) {
  EnsureFrameworkControllers(scene);

  Game& game = scene.CreateObject("Game").AddComponent<Game>();
  // Every city falls at -4 from the scene's creation on; the city controller then asks
  // the game for the gravity of the city it places (-2 for city index 12).
  scene.CreateObject("GravitySelect").AddComponent<GravitySelect>();
  scene.CreateObject("PoolManager").AddComponent<PoolManager>()._initialPoolSize = 10;
  BuildSoundManager(scene);
  WeaponController& weapons = scene.CreateObject("WeaponController").AddComponent<WeaponController>();
  scene.CreateObject("C4Manager").AddComponent<C4Manager>();
  scene.CreateObject("OneTimeSetup").AddComponent<OneTimeSetup>();
  scene.CreateObject("EscapeToExitMenuOrGame").AddComponent<EscapeToExitMenuOrGame>();
  AddTerrainToPlayScene(scene);
  AddCityToPlayScene(scene);
  InputProcess& input = BuildCameraRig(scene, game);
  // The particle beam and the portals are scene objects that their menu weapons drive.
  BeamWeapons::AddBeamsAndPortalsToPlayScene(scene);
  BuildHud(scene, game, input);
  AddScoreDisplay(scene);
  // The scene's single lightning and gravity beam, which their weapons strike and hold with.
  AddLightningToPlayScene(scene);
  AddGravityBeamToPlayScene(scene);
  // The single steerable saucer, hidden until its menu weapon shows it.
  SteeredAircraft::AddSteerableSaucerToPlayScene(scene);
  weapons.weaponsList = DeclaredWeaponsList();
  Soundscape::Add(scene, "Play", 1.0f);
  scene.CreateObject("FadeOutBlackScreen").AddComponent<FadeOutBlackScreen>();
  AddInterfaceSounds(scene);
}

}  // namespace

// Only stores the builder under its name; the scene itself is built when it is loaded. Call this
// before anything loads "VezazIduv".
void RegisterVezazIduvScene() { engine::SceneManager::Register("VezazIduv", BuildVezazIduv); }
