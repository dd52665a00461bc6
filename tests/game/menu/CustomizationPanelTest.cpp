// A weapon's customisation panel: steps within the limits, the shortest number shown,
// reset to the defaults with a save.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/SaveGameData.h"
#include "game/ui/customization/UICustomizationNuke.h"
#include "tests/game/GameTestFixture.h"

namespace {

// Drives a nuke customisation panel against the global weapon settings and reads back the stored
// values and the texts. Each test starts with force 500 and radius 20, set before the panel
// exists, so its first frame has a record to show. A step changes the stored value, keeps it
// within its limits and refreshes the text. The settings are cleared afterwards, so that later
// tests do not inherit them.
class CustomizationPanelTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Game::WeaponSettings = {};
    Game::WeaponSettings.NukeSettings = NukeSettings{500.0f, 20.0f, 10.0f};
    engine::GameObject& go = World().CreateObject("NukeCustomization");
    force = &World().CreateObject("Force").AddComponent<engine::Text>();
    radius = &World().CreateObject("Radius").AddComponent<engine::Text>();
    panel = &go.AddComponent<UICustomizationNuke>();
    panel->_weaponBaseFields._forceExplosion = force;
    panel->_weaponBaseFields._blastRadius = radius;
    Frames(1);
  }
  void TearDown() override {
    Game::WeaponSettings = {};
    GameTest::TearDown();
  }
  UICustomizationNuke* panel = nullptr;
  engine::Text* force = nullptr;
  engine::Text* radius = nullptr;
};

struct StepCase {
  float force;
  float step;
  float stored;
  const char* shown;
};

TEST_F(CustomizationPanelTest, AStepStaysWithinTheLimitsAndShowsTheShortestNumber) {
  EXPECT_EQ(force->text, "500") << "shown before the first frame";
  EXPECT_EQ(radius->text, "20");
  // The second case would reach 1050 and stops at 1000; the third would fall to -70 and stops at
  // 0. The last keeps its fraction without trailing zeros.
  const StepCase cases[] = {{500, 100, 600, "600"}, {950, 100, 1000, "1000"}, {30, -100, 0, "0"}, {10, 2.5f, 12.5f, "12.5"}};
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.force);
    Game::WeaponSettings.NukeSettings->ExplosionForce = c.force;
    panel->UpdateExplosionForce(c.step);
    EXPECT_FLOAT_EQ(Game::WeaponSettings.NukeSettings->ExplosionForce, c.stored);
    EXPECT_EQ(force->text, c.shown);
  }
  Game::WeaponSettings.NukeSettings->BlastRadius = 49.0f;
  panel->UpdateBlastRadius(2.0f);
  EXPECT_FLOAT_EQ(Game::WeaponSettings.NukeSettings->BlastRadius, 50.0f) << "the radius's own maximum";
  // A minimum above the maximum: the maximum above it, the minimum otherwise.
  EXPECT_FLOAT_EQ(UICustomizationWeaponBaseFields::Clamp(5.0f, 10.0f, 8.0f), 10.0f);
  EXPECT_FLOAT_EQ(UICustomizationWeaponBaseFields::Clamp(9.0f, 10.0f, 8.0f), 8.0f);
}

TEST_F(CustomizationPanelTest, TheEditedRecordIsSavedAndReadBack) {
  panel->UpdateBlastRadius(-5.0f);
  UICustomizationBase::SaveGameSettings();
  // Loads a separate copy from the save, so the 15, which is 20 - 5, cannot come from the settings
  // still in memory.
  const WeaponSettings loaded = SaveGameData::LoadWeaponSettings();
  ASSERT_TRUE(loaded.NukeSettings.has_value());
  EXPECT_FLOAT_EQ(loaded.NukeSettings->BlastRadius, 15.0f);
}

}  // namespace
