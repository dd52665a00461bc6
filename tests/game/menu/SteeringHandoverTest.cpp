// One steerable at a time, in the play scene as built and through the player's own taps: a
// new steerable takes the steering window (left open) and the A and B buttons, and the one
// flying before it leaves as if the window's remove button had been pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiModule.h"
#include "game/city/CityController.h"
#include "game/ui/Menu.h"
#include "game/ui/UIWeapon.h"
#include "game/weapons/aircraft/Chinook.h"
#include "game/weapons/aircraft/ControllableMissile.h"
#include "game/weapons/aircraft/UFOControllable.h"
#include "game/weapons/aircraft/VTOLJet.h"
#include "game/weapons/base/FireWeaponBase.h"
#include "game/weapons/monsters/Goju.h"
#include "tests/game/menu/PlaySceneFixture.h"

namespace {

constexpr int SteeringWindow = 2;

using Kind = bool (*)(const Controllable*);
template <class T>
bool Is(const Controllable* c) {
  return dynamic_cast<const T*>(c) != nullptr;
}

/// A weapon button pressed and the world tapped, or the window's remove button pressed
/// (`weapon` empty).
struct Step {
  const char* weapon;
  Kind kind;  // what is steered afterwards; none after a removal
};

struct HandoverCase {
  const char* name;
  std::vector<Step> steps;
};

class SteeringHandoverTest : public PlaySceneTest, public ::testing::WithParamInterface<HandoverCase> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PlaySceneTest::SetUp());
    ASSERT_TRUE(Menu::instance);
  }

  /// The weapon's button, as `select NAME` presses it (its panel need not be open); a
  /// weapon already selected stays so.
  void Select(const std::string& weapon) {
    for (UIWeapon* ui : Menu::instance->gameObject().GetComponentsInChildren<UIWeapon>(true))
      if (ui->gameObject().name == weapon) {
        if (CityController::UIWeaponSelected.Get() != ui) ui->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
        Frames(1);
        return;
      }
    FAIL() << "no weapon button " << weapon;
  }
  /// A tap high over the middle of the street, the shared cool-down passed.
  void TapTheSky() {
    FireWeaponBase::_readyToFireTime = 0.0f;
    if (engine::Image* overlay = Menu::instance->cooldownImage.Get()) overlay->fillAmount = 0.0f;
    engine::Input::Writer::PointerMoved({0.55f * 800.0f, 0.62f * 600.0f});
    engine::Input::Writer::MouseButton(0, true);
    Frames(1);
    engine::Input::Writer::MouseButton(0, false);
    Frames(3);
  }
  static std::vector<Controllable*> Steered() {
    return engine::SceneManager::Active().FindObjectsOfType<Controllable>();
  }
};

TEST_P(SteeringHandoverTest, ANewSteerableTakesTheWindowAndTheOldOneLeaves) {
  engine::GameObject* window = engine::SceneManager::Active().Find("SteeringWindow");
  ASSERT_NE(window, nullptr);
  int stepIndex = 0;
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE("step " + std::to_string(stepIndex++) + ": " + (step.weapon ? step.weapon : "remove"));
    const std::vector<Controllable*> before = Steered();
    if (step.weapon) {
      Select(step.weapon);
      TapTheSky();
    } else {
      // The press waits for the window to have grown in.
      ASSERT_EQ(engine::UiModule::Press("RemoveButton"), "");
      for (int i = 0; i < 200 && engine::UiModule::PendingPresses() > 0; ++i) Frames(1);
      Frames(3);
    }
    const std::vector<Controllable*> now = Steered();
    if (!step.kind) {
      EXPECT_TRUE(now.empty());
      EXPECT_EQ(Menu::instance->controllable.Get(), nullptr);
      EXPECT_EQ(Menu::instance->WindowShown(), 0);
      continue;
    }
    ASSERT_EQ(now.size(), 1u) << "one steerable at a time";
    Controllable* steered = now.front();
    EXPECT_TRUE(step.kind(steered));
    EXPECT_EQ(Menu::instance->controllable.Get(), steered) << "A and B reach the new one";
    EXPECT_EQ(Menu::instance->WindowShown(), SteeringWindow) << "the steering window stays open";
    for (Controllable* old : before) {
      if (old != steered) {
        EXPECT_EQ(std::find(now.begin(), now.end(), old), now.end()) << "the old one left";
      }
    }
  }
  Frames(20);
  EXPECT_NEAR(window->transform().LocalScale().x, GetParam().steps.back().kind ? 1.0f : 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SteeringHandoverTest,
    ::testing::Values(
        HandoverCase{"OneSteerable", {{"VTOLJet", Is<VTOLJet>}}},
        HandoverCase{"JetThenMissile", {{"VTOLJet", Is<VTOLJet>}, {"ControllableMissile", Is<ControllableMissile>}}},
        HandoverCase{"ChinookThenGoju", {{"Chinook", Is<Chinook>}, {"Goju", Is<Goju>}}},
        HandoverCase{"JetTwice", {{"VTOLJet", Is<VTOLJet>}, {"VTOLJet", Is<VTOLJet>}}},
        HandoverCase{"ChinookTwice", {{"Chinook", Is<Chinook>}, {"Chinook", Is<Chinook>}}},
        HandoverCase{"JetThenSaucer", {{"VTOLJet", Is<VTOLJet>}, {"UFOControllable", Is<UFOControllable>}}},
        HandoverCase{"SaucerThenMissile", {{"UFOControllable", Is<UFOControllable>}, {"ControllableMissile", Is<ControllableMissile>}}},
        HandoverCase{"SaucerTwiceOnlyMovesIt", {{"UFOControllable", Is<UFOControllable>}, {"UFOControllable", Is<UFOControllable>}}},
        HandoverCase{"RemovedThenANewOne", {{"Chinook", Is<Chinook>}, {nullptr, nullptr}, {"VTOLJet", Is<VTOLJet>}}},
        HandoverCase{"JetRemovedThenAJet", {{"VTOLJet", Is<VTOLJet>}, {nullptr, nullptr}, {"VTOLJet", Is<VTOLJet>}}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(SteeringHandoverTest, TheOneSentAwayForANewOneLeavesAsTheRemoveButtonSendsIt) {
  Select("UFOControllable");
  TapTheSky();
  UFOControllable* saucer = UFOControllable::Main.Get();
  ASSERT_TRUE(saucer && saucer->Shown());
  Select("VTOLJet");
  TapTheSky();
  EXPECT_FALSE(saucer->Shown()) << "the saucer warps away";
  ASSERT_EQ(Steered().size(), 1u);
  engine::Ref<Controllable> jet = Steered().front();
  Select("VTOLJet");
  TapTheSky();
  EXPECT_EQ(jet.Get(), nullptr) << "the first jet is gone from the scene";
}

}  // namespace
