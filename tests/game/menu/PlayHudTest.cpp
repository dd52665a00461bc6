// The play scene's HUD as the game builds it: the steering window grows in when a
// steerable arrives and its A, B and remove buttons reach it; the detonator shows while
// charges wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/core/OneTimeSetup.h"
#include "game/core/WeaponController.h"
#include "game/ui/Menu.h"
#include "game/ui/TargetMarker.h"
#include "game/ui/UIFadeInBlackScreenController.h"
#include "game/ui/UIWeapon.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "content/city/CityTemplates.h"
#include "game/city/CityIndex.h"
#include "game/ui/ReadableCaption.h"
#include "game/core/AudioController.h"
#include "game/core/Game.h"
#include "game/framework/Audio/UIButtonAudio.h"
#include "game/framework/Tween/WindowTween.h"
#include "game/weapons/base/Controllable.h"
#include "game/weapons/explosives/C4.h"
#include "game/weapons/explosives/C4Manager.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

/// Counts what the steering buttons ask of it.
class CountingSteerable final : public Controllable {
 public:
  int a = 0, bStarts = 0, bStops = 0, removed = 0;
  void ShootA() override { ++a; }
  void ShootBStart() override { ++bStarts; }
  void ShootBStop() override { ++bStops; }
  // The steerable itself asks the menu for window 0, which closes the steering window. The menu is
  // checked first because it may already be gone.
  void Deactivate() override {
    ++removed;
    if (Menu* menu = Menu::instance.Get()) menu->OnButtonSelectWindow(0);
  }
};

class PlayHudTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    RegisterContent();
    OneTimeSetup::SetSeedOverride(1u);
    LoadPlayScene();
  }
  void LoadPlayScene() {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("VezazIduv"));
    for (int i = 0; i < 1200 && UIFadeInBlackScreenController::instance() &&
                    UIFadeInBlackScreenController::instance()->Opacity() > 0.0f;
         ++i)
      Frames(1);
    Frames(2);
  }
  void TearDown() override {
    SpineTest::TearDown();
    OneTimeSetup::SetSeedOverride(std::nullopt);
  }
  static engine::GameObject& Find(const std::string& name) {
    engine::GameObject* go = engine::SceneManager::Active().Find(name);
    EXPECT_NE(go, nullptr) << name;
    return *go;
  }
  void Tap(const std::string& name) {
    ASSERT_EQ(engine::UiModule::Press(name), "");
    Frames(2);
  }
};

TEST_F(PlayHudTest, TheSteeringWindowComesWithASteerableAndDrivesIt) {
  engine::GameObject& window = Find("SteeringWindow");
  EXPECT_EQ(window.transform().LocalScale().x, 0.0f) << "closed at the start";
  auto& steerable = engine::SceneManager::Active().CreateObject("Tripod").AddComponent<CountingSteerable>();
  Menu::instance->controllable = &steerable;
  // A tap where the closed window's A button sits (a scripted press would wait for it).
  engine::Input::Writer::PointerMoved(Find("AButton").GetComponent<engine::RectTransform>()->ScreenRect().Center());
  engine::Input::Writer::MouseButton(0, true);
  Frames(1);
  engine::Input::Writer::MouseButton(0, false);
  Frames(1);
  EXPECT_EQ(steerable.a, 0) << "a closed window takes no taps";

  steerable.OnSpawn();
  Frames(20);
  EXPECT_NEAR(window.transform().LocalScale().x, 1.0f, 1e-4f);

  Tap("AButton");
  EXPECT_EQ(steerable.a, 1);

  // B acts while held: down starts it, the release stops it.
  const engine::Vec2 b = Find("BButton").GetComponent<engine::RectTransform>()->ScreenRect().Center();
  engine::Input::Writer::PointerMoved(b);
  engine::Input::Writer::MouseButton(0, true);
  Frames(10);
  EXPECT_EQ(steerable.bStarts, 1);
  EXPECT_EQ(steerable.bStops, 0);
  engine::Input::Writer::MouseButton(0, false);
  Frames(2);
  EXPECT_EQ(steerable.bStops, 1);

  Tap("RemoveButton");
  EXPECT_EQ(steerable.removed, 1);
  Frames(20);
  EXPECT_EQ(window.transform().LocalScale().x, 0.0f) << "the window closes with the steerable";
}

TEST_F(PlayHudTest, TheDetonatorShowsWhileChargesWaitAndSetsThemOff) {
  ASSERT_TRUE(Menu::instance && Menu::instance->_c4Button);
  engine::GameObject& detonator = *Menu::instance->_c4Button;
  // With no charge in the city the detonator is switched off as an object, not merely invisible.
  EXPECT_FALSE(detonator.ActiveSelf());
  auto& charge = engine::SceneManager::Active().CreateObject("Charge").AddComponent<C4>();
  C4Manager::AddC4(charge);
  // No frame is stepped in between, so AddC4 itself must switch the button on.
  EXPECT_TRUE(detonator.ActiveSelf());
  Tap("C4Button");
  // One tap both sets off the charge and, with none left waiting, hides the detonator again.
  EXPECT_FALSE(charge._alive);
  EXPECT_FALSE(detonator.ActiveSelf());
}

TEST_F(PlayHudTest, TheWeaponsmithListsEveryWeaponOfTheMenu) {
  const WeaponController* weapons = WeaponController::Instance.Get();
  ASSERT_NE(weapons, nullptr);
  std::vector<std::string> menuNames, listed;
  for (const auto& weapon : Menu::instance->_weaponIndex) menuNames.push_back(weapon->gameObject().name);
  // A weapon that no longer exists is listed as a marker text, so it shows up as a readable
  // difference instead of a crash.
  for (const auto& weapon : weapons->weaponsList) listed.push_back(weapon ? weapon->name : "(gone)");
  // Comparing the vectors checks the order as well as the names.
  EXPECT_EQ(listed, menuNames);
  // Two empty lists would also be equal, so a few weapons that must be there are looked for by
  // name.
  for (const char* name : {"Bomb", "Nuke", "Meteor", "ClusterBomb"})
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
}

// The open panel is the last window: escape closes it first and leaves the city only
// when nothing is open.
TEST_F(PlayHudTest, EscapeClosesTheOpenPanelBeforeItLeavesTheCity) {
  for (const char* category : {"Explosives", "Cities"}) {
    SCOPED_TRACE(category);
    auto* slide = Find(std::string(category) + "Panel").GetComponent<Orvane::Tween::WindowTween>();
    ASSERT_NE(slide, nullptr);
    Tap(std::string(category) + "Button");
    Frames(30);
    ASSERT_TRUE(slide->CheckOpen());
    TapKey("escape");
    // Waits well beyond the closing slide, so that a scene change started by the same key press
    // would have shown itself by now.
    Frames(60);
    EXPECT_FALSE(slide->CheckOpen()) << "the panel closed";
    EXPECT_TRUE(slide->CheckIdle());
    EXPECT_FLOAT_EQ(UIFadeInBlackScreenController::instance()->Opacity(), 0.0f) << "still in the city";
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "VezazIduv");
  }
  TapKey("escape");
  // Leaves time for the fade to black and the load that follows it.
  Frames(80);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu") << "with nothing open, back to the menu";
}

// In the play scene as built: a tap on the city marks where the bomb was thrown, and a tap
// during the cool-down shakes the bomb's button instead of firing.
TEST_F(PlayHudTest, ATapMarksItsTargetAndATapInTheCoolDownShakesTheButton) {
  // Selects the bomb, as a tap on the city needs a weapon to throw.
  Find("Bomb").GetComponent<engine::Button>()->Press();
  Frames(2);
  // Down and up each get a frame of their own, so the game sees a complete tap at the same spot
  // each time.
  auto tapCity = [this] {
    engine::Input::Writer::PointerMoved({400.0f, 300.0f});
    engine::Input::Writer::MouseButton(0, true);
    Frames(1);
    engine::Input::Writer::MouseButton(0, false);
    Frames(1);
  };
  tapCity();
  const auto* marker = Find("TargetMarker").GetComponent<TargetMarker>();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->Showing());
  const auto* button = Find("Bomb").GetComponent<UIWeapon>();
  EXPECT_FALSE(button->ShowingRefused());
  // The first tap fired only two frames earlier, so the bomb is still cooling down and this one
  // must be refused.
  tapCity();
  EXPECT_TRUE(button->ShowingRefused());
}

// Every button of the play scene clicks once when pressed (the toggle too).
TEST_F(PlayHudTest, EveryInterfaceButtonClicks) {
  std::vector<engine::Button*> buttons;
  // The filter drops names that begin with City, because rfind with position 0 matches only at the
  // start. CityHarbour is left out, while CitiesButton, which only opens a panel, stays in.
  for (engine::Button* b : engine::SceneManager::Active().FindObjectsOfType<engine::Button>())
    if (b->gameObject().name != "RestartButton" && b->gameObject().name != "MenuButton" &&
        b->gameObject().name.rfind("City", 0) != 0)  // those leave the scene
      buttons.push_back(b);
  ASSERT_GT(buttons.size(), 10u);
  for (engine::Button* b : buttons) {
    SCOPED_TRACE(b->gameObject().name);
    // Counted anew for each button, so a missing click and a doubled one both fail under that
    // button's name.
    const int before = engine::AudioRecorder::CountOf("buttonClick");
    b->Press();
    Frames(1);
    EXPECT_EQ(engine::AudioRecorder::CountOf("buttonClick"), before + 1);
  }
  const int before = engine::AudioRecorder::CountOf("buttonClick");
  // The search above was for Button components, so the toggle is switched separately. Its click
  // comes from the change of value.
  Find("CarDamageToggle").GetComponent<engine::Toggle>()->SetIsOn(true);
  Frames(1);
  EXPECT_EQ(engine::AudioRecorder::CountOf("buttonClick"), before + 1);
  // The buttons that leave the scene click too, once.
  Find("RestartButton").GetComponent<engine::Button>()->Press();
  Frames(1);
  // One click from the toggle and one from the restart button. Restart goes last because it takes
  // the scene and its buttons away.
  EXPECT_EQ(engine::AudioRecorder::CountOf("buttonClick"), before + 2);
}

}  // namespace

// The settings window grows from the cog, its switches act, the back key closes it.
TEST_F(PlayHudTest, TheSettingsWindowOpensItsSwitchesActAndEscapeClosesIt) {
  auto* window = Find("SettingsWindow").GetComponent<Orvane::Tween::WindowTween>();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->CheckOpen());
  Tap("SettingsButton");
  // The window has to be open and at rest before its switches are tapped.
  Frames(40);
  ASSERT_TRUE(window->CheckOpen());
  ASSERT_TRUE(window->CheckIdle());

  Tap("SettingsMusic");
  EXPECT_TRUE(engine::AudioMixer::Mute(engine::AudioGroup::Music));
  // Each switch is tapped a second time to prove that it also turns off, and to leave the mixer
  // and the time scale as they were.
  Tap("SettingsMusic");
  EXPECT_FALSE(engine::AudioMixer::Mute(engine::AudioGroup::Music));
  Tap("SettingsSlowMotion");
  // Slow motion runs the game at a fifth of its normal speed.
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
  Tap("SettingsSlowMotion");
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  // Remembers the current setting rather than assuming one, as the check only needs it to flip.
  const bool blasts = Game::GameSettings.CarExplosionCauseDamage;
  Tap("SettingsCarBlasts");
  EXPECT_NE(Game::GameSettings.CarExplosionCauseDamage, blasts);
  Frames(1);
  // The HUD switch and the settings window show the same setting. After one frame the switch must
  // match, though nobody touched it.
  EXPECT_EQ(Find("CarDamageToggle").GetComponent<engine::Toggle>()->IsOn(), !blasts) << "the HUD's own switch follows";

  TapKey("escape");
  Frames(40);
  EXPECT_FALSE(window->CheckOpen());
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "VezazIduv") << "escape closed the window only";
}

namespace {

struct SoundSwitchCase {
  const char* mutedWith;
  const char* unmutedWith;
};

}  // namespace

// The HUD's speaker and the settings window's "Sound" row are one switch: whichever is
// pressed, both show it, the game's sounds follow, and it is still so after a restart.
TEST_F(PlayHudTest, TheSpeakerAndTheSettingsSoundSwitchAreOneSwitch) {
  for (const SoundSwitchCase c : {SoundSwitchCase{"SoundButton", "SettingsSound"},
                                  SoundSwitchCase{"SettingsSound", "SoundButton"}}) {
    SCOPED_TRACE(c.mutedWith);
    auto press = [&](const std::string& name) {
      if (name == "SoundButton") {
        Tap(name);
        return;
      }
      // The row is inside the settings window, opened for the press and closed again.
      auto* window = Find("SettingsWindow").GetComponent<Orvane::Tween::WindowTween>();
      Tap("SettingsButton");
      Frames(40);
      ASSERT_TRUE(window->CheckOpen());
      Tap(name);
      TapKey("escape");
      Frames(40);
      ASSERT_FALSE(window->CheckOpen());
    };
    auto expectShown = [&](bool on, const char* when) {
      SCOPED_TRACE(when);
      Menu* menu = Menu::instance.Get();
      ASSERT_NE(menu, nullptr);
      EXPECT_EQ(menu->_volumeIcon->sprite, on ? menu->_volumeOn : menu->_volumeOff) << "the HUD's speaker";
      // Looked up through the window: once the window has closed, its rows are switched off.
      engine::Transform* rowObject = Find("SettingsWindow").transform().Find("SettingsSound");
      ASSERT_NE(rowObject, nullptr);
      auto* row = rowObject->gameObject().GetComponent<Orvane::Audio::UIButtonAudio>();
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->audioTextOn->ActiveSelf(), on) << "the settings row's label";
      EXPECT_EQ(row->audioTextOff->ActiveSelf(), !on);
      EXPECT_EQ(row->_audioIcon->sprite, on ? row->_audioOn : row->_audioOff);
      EXPECT_EQ(AudioController::_soundOn, on);
      EXPECT_EQ(engine::AudioMixer::Mute(engine::AudioGroup::Effects), !on);
      EXPECT_FALSE(engine::AudioMixer::Mute(engine::AudioGroup::Music)) << "the music has its own switch";
      EXPECT_EQ(engine::KeyValueStore::GetInt("SoundOn", 1), on ? 1 : 0);
    };

    expectShown(true, "at the start");
    press(c.mutedWith);
    expectShown(false, "muted");
    // A new start of the game: the mixer and the sound manager forget, the store keeps it.
    AudioController::_soundOn = true;
    engine::AudioMixer::Reset();
    LoadPlayScene();
    expectShown(false, "after a restart");
    press(c.unmutedWith);
    expectShown(true, "unmuted with the other switch");
  }
}

TEST_F(PlayHudTest, TheCitiesPanelMarksTheCityBeingPlayed) {
  const auto& names = CityTemplates::CityNames();
  ASSERT_GE(names.size(), 3u);
  // Each city has three indexes (its weathers); any of them marks the same button.
  for (const int stored : {0, 4, static_cast<int>(names.size()) * 3 - 1}) {
    SCOPED_TRACE("stored city index " + std::to_string(stored));
    CityIndex::Store(stored);
    LoadPlayScene();
    Tap("CitiesButton");
    Frames(30);
    for (size_t t = 0; t < names.size(); ++t) {
      engine::GameObject& button = Find("City" + names[t]);
      const bool playing = static_cast<int>(t) == stored / 3;
      const engine::Color backing = button.GetComponent<engine::Image>()->color;
      EXPECT_EQ(backing, playing ? Menu::selectedColour : Menu::unselectedColour) << names[t];
      // The caption reads on either backing: dark on the bright selected one.
      const auto* caption = button.transform().Find("Caption")->gameObject().GetComponent<engine::Text>();
      const bool dark = ReadableCaption::Luminance(caption->color) < 0.5f;
      EXPECT_EQ(dark, playing) << names[t];
    }
  }
}
