// The weapon declarations: each complete (template, parts, icon, sounds, demos), the
// registry refusing a clash, and the play scene's menu and weapons list built from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/weapons/WeaponRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "game/core/OneTimeSetup.h"
#include "game/core/WeaponController.h"
#include "game/ui/UIWeapon.h"
#include "game/weapons/base/FireWeaponBase.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

namespace fs = std::filesystem;

class WeaponRegistryTest : public SpineTest {
 protected:
  // Content is registered once per test, so when several tests share a process this call is
  // repeated and must not trip over the names it declared earlier.
  void SetUp() override {
    SpineTest::SetUp();
    RegisterContent();
  }
};

TEST_F(WeaponRegistryTest, EveryDeclaredWeaponIsComplete) {
  // Icons and demo scripts are looked up in the source tree, through a path fixed at build time,
  // so the working directory does not matter.
  const fs::path root = RUBBLETOWN_SOURCE_DIR;
  // With an empty registry the loop below would pass without checking anything.
  ASSERT_FALSE(WeaponRegistry::Weapons().empty());
  for (const WeaponDeclaration& w : WeaponRegistry::Weapons()) {
    SCOPED_TRACE(w.Name());
    engine::GameObject* weapon = engine::Templates::Find(w.Name());
    // The pointer is used further down for menu weapons, so a missing template ends the test here
    // instead of crashing it.
    ASSERT_NE(weapon, nullptr);
    for (const TemplateDeclaration& part : w.parts) EXPECT_NE(engine::Templates::Find(part.name), nullptr) << part.name;
    for (auto sound : w.sounds) {
      const auto clip = sound();
      ASSERT_NE(clip, nullptr);
      EXPECT_GT(clip->SampleCount(), 0u);
    }
    for (const WeaponDemo& demo : w.demos) {
      std::ifstream script(root / "content/demos" / demo.script);
      ASSERT_TRUE(script) << demo.script;
      // A demo script has its title on the first line and its command on the second; the scene and
      // seed options are searched for in that second line only.
      std::string title, command;
      std::getline(script, title);
      std::getline(script, command);
      EXPECT_NE(command.find("--scene "), std::string::npos) << demo.script << " names its scene";
      EXPECT_NE(command.find("--seed "), std::string::npos) << demo.script << " names its seed";
      EXPECT_FALSE(demo.name.empty());
    }
    // Weapons outside the menu still need their template, parts, sounds and demos, but no firing
    // component, icon or display name.
    if (!w.InMenu()) continue;
    EXPECT_NE(weapon->GetComponent<FireWeaponBase>(), nullptr) << "a menu weapon fires";
    EXPECT_TRUE(fs::exists(root / "content/resources/icons" / (w.IconName() + ".svg")));
    EXPECT_FALSE(w.menu.displayNameKey.empty());
  }
}

TEST_F(WeaponRegistryTest, RefusesAClashOrAnUndeclaredCategory) {
  // A working builder, so that a declaration using it is refused for its name or category and not
  // for lack of a builder.
  auto build = [](engine::Scene& s) -> engine::GameObject& { return s.CreateObject("Clash"); };
  const size_t before = WeaponRegistry::Weapons().size();
  EXPECT_THROW(WeaponRegistry::Declare({.weapon = {"bomb", build}}), std::logic_error) << "names ignore case";
  EXPECT_THROW(WeaponRegistry::Declare({.weapon = {"NoSuchPanelWeapon", build}, .menu = {"NoSuchPanel", 0, "X"}}),
               std::logic_error);
  EXPECT_THROW(WeaponRegistry::Declare({.weapon = {"NoBuilder", {}}}), std::logic_error);
  EXPECT_THROW(WeaponRegistry::DeclareCategory({"Explosives"}), std::logic_error);
  // A refusal has to leave no trace: the count is unchanged and the template of the refused weapon
  // was not registered either. Declare must therefore not keep a template from a declaration it
  // goes on to reject.
  EXPECT_EQ(WeaponRegistry::Weapons().size(), before);
  EXPECT_EQ(engine::Templates::Find("NoSuchPanelWeapon"), nullptr) << "nothing registered by a refused declaration";
}

TEST_F(WeaponRegistryTest, ThePlaySceneMenuAndWeaponsListComeFromTheDeclarations) {
  // A fixed seed makes the scene load the same way on each run. The override is static, so it is
  // lifted again at the end of the test.
  OneTimeSetup::SetSeedOverride(1u);
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("VezazIduv"));
  Frames(1);
  // Filled category by category, and within each in declared order, which is the order the
  // controller's list must have too.
  std::vector<std::string> expected;
  for (const WeaponCategoryDeclaration& category : WeaponRegistry::Categories()) {
    const auto weapons = WeaponRegistry::InCategory(category.name);
    engine::GameObject* panel = engine::SceneManager::Active().Find(category.name + "Panel");
    engine::GameObject* button = engine::SceneManager::Active().Find(category.name + "Button");
    // A category may be declared without weapons; the scene must then show neither its panel nor
    // its button, and it adds nothing to the expected list.
    if (weapons.empty()) {
      EXPECT_EQ(panel, nullptr) << category.name << ": no panel without weapons";
      EXPECT_EQ(button, nullptr) << category.name;
      continue;
    }
    ASSERT_NE(panel, nullptr) << category.name;
    EXPECT_TRUE(fs::exists(fs::path(RUBBLETOWN_SOURCE_DIR) / "content/resources/icons" / (category.IconName() + ".svg")))
        << category.name;
    EXPECT_NE(button, nullptr) << category.name;
    // Whole vectors are compared, so a wrong order fails as well as a missing, extra or doubled
    // button.
    std::vector<std::string> shown, declared;
    for (UIWeapon* ui : panel->GetComponentsInChildren<UIWeapon>()) shown.push_back(ui->gameObject().name);
    for (const WeaponDeclaration* w : weapons) declared.push_back(w->Name());
    EXPECT_EQ(shown, declared) << category.name << ": the panel's buttons in their declared order";
    expected.insert(expected.end(), declared.begin(), declared.end());
  }
  std::vector<std::string> listed;
  ASSERT_NE(WeaponController::Instance.Get(), nullptr);
  // Empty slots in the list are skipped, so only the weapons really present are compared.
  for (const auto& weapon : WeaponController::Instance->weaponsList)
    if (weapon) listed.push_back(weapon->name);
  EXPECT_EQ(listed, expected) << "the weaponsmith counts every weapon in the menu";
  OneTimeSetup::SetSeedOverride(std::nullopt);
}

}  // namespace
