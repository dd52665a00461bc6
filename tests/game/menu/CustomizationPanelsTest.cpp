// Every weapon's customisation panel as the play scene builds it, opened from its weapon
// button: its plus and minus buttons step the live record within the limits and show the
// value, reset brings the weapon's defaults back, and letting go of a button saves. A held
// button repeats once per physics step after half a second.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/core/Game.h"
#include "game/core/SaveGameData.h"
#include "game/ui/Menu.h"
#include "game/ui/UIWeapon.h"
#include "game/ui/customization/UICustomizationBase.h"
#include "game/ui/customization/UICustomizationWeaponBaseFields.h"
#include "tests/game/menu/PlaySceneFixture.h"

namespace {

using Field = std::function<float&(WeaponSettings&)>;

/// One value of one panel: the weapon, the row's name on its buttons, the record's member
/// and the limits the panel keeps it in.
struct PanelCase {
  const char* weapon;
  const char* row;
  bool count;  // an int member
  std::function<double(const WeaponSettings&)> get;
  std::function<void(WeaponSettings&, double)> set;
  double minimum, maximum;
};

template <class R, class M>
PanelCase Value(const char* weapon, const char* row, std::optional<R> WeaponSettings::*record, M R::*member, double minimum,
                double maximum) {
  return {weapon,
          row,
          std::is_same_v<M, int>,
          [=](const WeaponSettings& s) { return (s.*record) ? static_cast<double>((*(s.*record)).*member) : -1.0; },
          [=](WeaponSettings& s, double v) {
            if (!(s.*record)) s.*record = R{};
            (*(s.*record)).*member = static_cast<M>(v);
          },
          minimum,
          maximum};
}

const PanelCase Cases[] = {
    Value("AntimatterExplosion", "EffectRadius", &WeaponSettings::AntimatterExplosionSettings, &AntimatterExplosionSettings::EffectRadius, 0, 100),
    Value("AntimatterExplosion", "SuctionForce", &WeaponSettings::AntimatterExplosionSettings, &AntimatterExplosionSettings::SuctionForce, 0, 500),
    Value("AntimatterExplosion", "ExplosionForce", &WeaponSettings::AntimatterExplosionSettings, &AntimatterExplosionSettings::ExplosionForce, 0, 500),
    Value("BlackHole", "EffectRadius", &WeaponSettings::BlackHoleSettings, &BlackHoleSettings::EffectRadius, 0, 100),
    Value("BlackHole", "PullForce", &WeaponSettings::BlackHoleSettings, &BlackHoleSettings::Force, 0, 100),
    Value("BlackHole", "DestroyDistance", &WeaponSettings::BlackHoleSettings, &BlackHoleSettings::DestroyDistance, 0, 100),
    Value("Bomb", "Force", &WeaponSettings::BombSettings, &BombSettings::ExplosionForce, 0, 1500),
    Value("Bomb", "Radius", &WeaponSettings::BombSettings, &BombSettings::BlastRadius, 0, 50),
    Value("C4", "Force", &WeaponSettings::C4Settings, &C4Settings::ExplosionForce, 0, 1200),
    Value("C4", "Radius", &WeaponSettings::C4Settings, &C4Settings::BlastRadius, 0, 100),
    Value("ClusterBomb", "Bombs", &WeaponSettings::ClusterBombSettings, &ClusterBombSettings::BombsToSpawn, 1, 100),
    Value("EarthQuake", "StartForce", &WeaponSettings::EarthquakeSettings, &EarthquakeSettings::StartForce, 0, 1200),
    Value("EarthQuake", "EndForce", &WeaponSettings::EarthquakeSettings, &EarthquakeSettings::EndForce, 0, 1200),
    Value("Firework", "Force", &WeaponSettings::FireworkSettings, &FireworkSettings::ExplosionForce, 0, 800),
    Value("Firework", "Radius", &WeaponSettings::FireworkSettings, &FireworkSettings::BlastRadius, 0, 100),
    Value("Hurricane", "Wind", &WeaponSettings::HurricaneSettings, &HurricaneSettings::Force, 0, 400),
    Value("Meteor", "Force", &WeaponSettings::MeteorSettings, &MeteorSettings::ExplosionForce, 0, 2500),
    Value("Meteor", "Radius", &WeaponSettings::MeteorSettings, &MeteorSettings::BlastRadius, 0, 100),
    Value("Nuke", "Force", &WeaponSettings::NukeSettings, &NukeSettings::ExplosionForce, 0, 4000),
    Value("Nuke", "Radius", &WeaponSettings::NukeSettings, &NukeSettings::BlastRadius, 0, 50),
    Value("ParticleBeam", "BeamForce", &WeaponSettings::ParticleBeamSettings, &ParticleBeamSettings::BlastForce, 0, 100),
    Value("ParticleBeam", "BeamRadius", &WeaponSettings::ParticleBeamSettings, &ParticleBeamSettings::BlastRadius, 0, 10),
    Value("ParticleBeam", "HitDelay", &WeaponSettings::ParticleBeamSettings, &ParticleBeamSettings::HitDelay, 0, 10),
    Value("Tsunami", "Wave", &WeaponSettings::TsunamiSettings, &TsunamiSettings::Force, 1, 100),
    Value("UFO", "Force", &WeaponSettings::UFOSettings, &UFOSettings::ExplosionForce, 0, 1500),
    Value("UFO", "Radius", &WeaponSettings::UFOSettings, &UFOSettings::BlastRadius, 0, 100),
    Value("Volcano", "Fireballs", &WeaponSettings::VolcanoSettings, &VolcanoSettings::NumFireBalls, 0, 100),
};

class CustomizationPanelsTest : public PlaySceneTest {
 protected:
  /// Taps the weapon's button twice, as the player does: select, then open its panel.
  engine::GameObject* Open(const std::string& weapon, int framesAfter = 30) {
    for (int tap = 0; tap < 2; ++tap)
      for (UIWeapon* w : Menu::instance->gameObject().GetComponentsInChildren<UIWeapon>(true))
        if (w->gameObject().name == weapon) w->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    Frames(framesAfter);  // popped in
    engine::GameObject* panel = engine::SceneManager::Active().Find(weapon + "Customization");
    return panel && panel->ActiveInHierarchy() ? panel : nullptr;
  }
  static engine::GameObject* Child(engine::GameObject& panel, const std::string& name) {
    for (engine::RectTransform* r : panel.GetComponentsInChildren<engine::RectTransform>(true))
      if (r->gameObject().name == name) return &r->gameObject();
    return nullptr;
  }
  /// A real tap on the panel's button of that name: pointer down on it, up a frame later.
  void Tap(const std::string& name) {
    ASSERT_EQ(engine::UiModule::Press(name), "");
    Frames(2);
  }
};

TEST_F(CustomizationPanelsTest, EachValueStepsWithinItsLimitsShowsItResetsAndIsSavedOnRelease) {
  for (const PanelCase& c : Cases) {
    SCOPED_TRACE(std::string(c.weapon) + " " + c.row);
    engine::GameObject* panel = Open(c.weapon);
    ASSERT_NE(panel, nullptr) << "the second tap on the weapon opens its panel";
    engine::GameObject* valueObject = Child(*panel, std::string(c.row) + "Value");
    ASSERT_NE(valueObject, nullptr);
    const engine::Text& shown = *valueObject->GetComponent<engine::Text>();
    WeaponSettings& live = Game::WeaponSettings;
    const double defaults = c.get(live);
    auto text = [&](double v) {
      return c.count ? std::to_string(static_cast<int>(v)) : UICustomizationWeaponBaseFields::Format(static_cast<float>(v));
    };
    EXPECT_EQ(shown.text, text(defaults)) << "the weapon's defaults are shown when the panel opens";
    EXPECT_GE(defaults, c.minimum) << "the default lies within the panel's limits";
    EXPECT_LE(defaults, c.maximum);

    // One step up and down from the middle of the range; the step is the template's.
    const double middle = c.count ? static_cast<int>((c.minimum + c.maximum) / 2) : (c.minimum + c.maximum) / 2;
    c.set(live, middle);
    Tap(std::string(c.row) + "Plus");
    const double step = c.get(live) - middle;
    EXPECT_GT(step, 0.0);
    EXPECT_LT(step, (c.maximum - c.minimum) / 4) << "a step is a small part of the range";
    EXPECT_EQ(shown.text, text(c.get(live)));
    EXPECT_DOUBLE_EQ(c.get(SaveGameData::LoadWeaponSettings()), c.get(live)) << "saved when the pointer let go";
    Tap(std::string(c.row) + "Minus");
    EXPECT_NEAR(c.get(live), middle, 1e-4);

    // A step that overshoots stores the limit.
    c.set(live, c.maximum - (c.count ? 0 : step / 2));
    Tap(std::string(c.row) + "Plus");
    EXPECT_DOUBLE_EQ(c.get(live), c.maximum);
    EXPECT_EQ(shown.text, text(c.maximum));
    c.set(live, c.minimum + (c.count ? 0 : step / 2));
    Tap(std::string(c.row) + "Minus");
    EXPECT_DOUBLE_EQ(c.get(live), c.minimum);
    EXPECT_EQ(shown.text, text(c.minimum));

    // Reset: the defaults again, shown and saved at once.
    ASSERT_NE(Child(*panel, "Reset"), nullptr);
    Tap("Reset");
    EXPECT_NEAR(c.get(live), defaults, 1e-5);
    EXPECT_EQ(shown.text, text(defaults));
    EXPECT_NEAR(c.get(SaveGameData::LoadWeaponSettings()), defaults, 1e-5);

    // A third tap on the weapon puts it away with its panel.
    for (UIWeapon* w : Menu::instance->gameObject().GetComponentsInChildren<UIWeapon>(true))
      if (w->gameObject().name == c.weapon) w->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(panel->ActiveInHierarchy());
  }
}

TEST_F(CustomizationPanelsTest, AHeldPlusButtonRepeatsOncePerPhysicsStepAfterHalfASecondAndSavesOnceOnRelease) {
  engine::GameObject* panel = Open("ClusterBomb");
  ASSERT_NE(panel, nullptr);
  engine::GameObject* plus = Child(*panel, "BombsPlus");
  ASSERT_NE(plus, nullptr);
  Game::WeaponSettings.ClusterBombSettings->BombsToSpawn = 1;
  const WeaponSettings before = SaveGameData::LoadWeaponSettings();
  // Hold the pointer down on the button for 1.5 s of 60 frames a second, 0.02 s physics steps.
  const engine::Vec2 centre = plus->GetComponent<engine::RectTransform>()->ScreenRect().Center();
  engine::Input::Writer::PointerMoved(centre);
  engine::Input::Writer::MouseButton(0, true);
  Frames(90);
  const int held = Game::WeaponSettings.ClusterBombSettings->BombsToSpawn - 1;
  EXPECT_GE(held, 48) << "about one repeat per physics step over the last second";
  EXPECT_LE(held, 52);
  EXPECT_EQ(SaveGameData::LoadWeaponSettings(), before) << "nothing saved while held";
  engine::Input::Writer::MouseButton(0, false);
  Frames(2);
  const int total = Game::WeaponSettings.ClusterBombSettings->BombsToSpawn - 1;
  EXPECT_EQ(total, held + 1) << "the ordinary click on release";
  const WeaponSettings saved = SaveGameData::LoadWeaponSettings();
  ASSERT_TRUE(saved.ClusterBombSettings.has_value());
  EXPECT_EQ(saved.ClusterBombSettings->BombsToSpawn, total + 1) << "saved on release";
}

TEST_F(CustomizationPanelsTest, PressesAskedForWhileThePanelPopsInLandOnTheirButtonsOnceTheyRest) {
  // As a script does it: open the panel and press its buttons at once, before anything of
  // it can be hit; the presses wait, then land in order.
  ASSERT_NE(Open("Nuke", 0), nullptr);
  const float radius = Game::WeaponSettings.NukeSettings->BlastRadius;
  const float force = Game::WeaponSettings.NukeSettings->ExplosionForce;
  ASSERT_EQ(engine::UiModule::Press("RadiusPlus"), "");
  ASSERT_EQ(engine::UiModule::Press("ForcePlus"), "");
  ASSERT_EQ(engine::UiModule::Press("RadiusPlus"), "");
  Frames(60);
  EXPECT_FLOAT_EQ(Game::WeaponSettings.NukeSettings->BlastRadius, radius + 4.0f) << "two radius steps of 2";
  EXPECT_FLOAT_EQ(Game::WeaponSettings.NukeSettings->ExplosionForce, force + 100.0f);
  EXPECT_EQ(engine::UiModule::PendingPresses(), 0u);
}

TEST_F(CustomizationPanelsTest, LettingGoOffTheButtonStillSaves) {
  engine::GameObject* panel = Open("Volcano");
  ASSERT_NE(panel, nullptr);
  engine::GameObject* plus = Child(*panel, "FireballsPlus");
  ASSERT_NE(plus, nullptr);
  const int before = Game::WeaponSettings.VolcanoSettings->NumFireBalls;
  // Down on the button for a moment, then slid off over the city and let go there: no click,
  // but the button was the one in use a frame before, so the records are saved.
  engine::Input::Writer::PointerMoved(plus->GetComponent<engine::RectTransform>()->ScreenRect().Center());
  engine::Input::Writer::MouseButton(0, true);
  Frames(40);  // long enough to repeat
  const int held = Game::WeaponSettings.VolcanoSettings->NumFireBalls;
  EXPECT_GT(held, before);
  engine::Input::Writer::PointerMoved({400.0f, 200.0f});
  Frames(1);
  engine::Input::Writer::MouseButton(0, false);
  Frames(2);
  const WeaponSettings saved = SaveGameData::LoadWeaponSettings();
  ASSERT_TRUE(saved.VolcanoSettings.has_value());
  EXPECT_EQ(saved.VolcanoSettings->NumFireBalls, Game::WeaponSettings.VolcanoSettings->NumFireBalls);
  EXPECT_GE(saved.VolcanoSettings->NumFireBalls, held);
}

}  // namespace
