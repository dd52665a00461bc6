// Firing a pooled weapon: the selected-control guard, the shared cool-down, the weapon-use
// record of the side view, and the steerable-placing weapon.
#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "game/core/WeaponController.h"
#include "game/weapons/base/ControllableFire.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

/// Selects `target` in the event system when the pointer goes down, before pointer input
/// looks at the press (it is created first).
class SelectOnPress final : public engine::Behaviour {
 public:
  // Held as a reference to the object and passed on as it is at every press, so it must be set
  // before the first one.
  engine::Ref<engine::GameObject> target;
  void Update() override {
    if (engine::Input::GetMouseButtonDown(0)) engine::EventSystem::SetSelectedGameObject(target.Get());
  }
};

// The press reaches the input while a control is selected, so it belongs to the control and not to
// the weapon. The selector is therefore created before CameraWithInput().
TEST_F(WeaponTest, FiringWhileAControlIsSelectedStartsNoCoolDownAndNoStep) {
  engine::GameObject& control = World().CreateObject("SoundToggle");
  World().CreateObject("Selector").AddComponent<SelectOnPress>().target = &control;
  CameraWithInput();
  Select(WeaponTemplate(false));

  Press({400.0f, 300.0f});
  EXPECT_EQ(RecordingWeapon::fired2D + RecordingWeapon::fired3D, 0);
  // Still at its starting value of 0: the guard has to act before the cool-down is set, or a tap
  // on a button would block the next real shot.
  EXPECT_FLOAT_EQ(FireWeaponBase::_readyToFireTime, 0.0f);
  EXPECT_TRUE(FireWeaponBase::ReadyToUseWeapon());
}

TEST_F(WeaponTest, FiringStartsTheSharedCoolDown) {
  CameraWithInput();
  RecordingWeapon& weapon = WeaponTemplate(false);
  // Set on the template before it is selected, since the fired weapon comes from that template.
  weapon._fireCoolDownTime = 2.0f;
  Select(weapon);
  Press({400.0f, 300.0f});
  ASSERT_EQ(RecordingWeapon::fired2D, 1);
  // The field is static and holds a point in game time, not a remaining duration, so one weapon's
  // cool-down holds back all of them.
  EXPECT_NEAR(FireWeaponBase::_readyToFireTime, engine::Time::GameTime() + 2.0f, 1e-4f);
  EXPECT_FALSE(FireWeaponBase::ReadyToUseWeapon());
  // Has to cover more than the 2 s of cool-down; a longer cool-down here needs more frames.
  Frames(130);
  EXPECT_TRUE(FireWeaponBase::ReadyToUseWeapon());
}

struct ViewCase {
  const char* name;
  bool orthographic;
  // Whether the shot should count towards the player's records. Both view suites share this struct
  // and expect it for the orthographic camera only.
  bool recorded;
};

class WeaponViewTest : public WeaponTest, public ::testing::WithParamInterface<ViewCase> {};

// The camera's projection selects the 2D or the 3D firing path, and only the 2D one writes the
// record. The achievement shows the same difference, as it depends on that record.
TEST_P(WeaponViewTest, OnlyTheSideViewRecordsTheWeaponsUse) {
  const ViewCase& c = GetParam();
  CreateControllers();
  auto& weapons = World().CreateObject("WeaponController").AddComponent<WeaponController>();
  CameraWithInput(c.orthographic);
  RecordingWeapon& meteor = WeaponTemplate(false, "Meteor");
  weapons.weaponsList = {&meteor.gameObject()};  // the only weapon: its use completes the list
  Select(meteor);
  Press({400.0f, 300.0f});

  EXPECT_EQ(RecordingWeapon::fired2D, c.orthographic ? 1 : 0);
  EXPECT_EQ(RecordingWeapon::fired3D, c.orthographic ? 0 : 1);
  // The key is the weapon's object name. Both the key's presence and its value are checked,
  // because GetInt alone would return its default of 0 for a missing key.
  EXPECT_EQ(engine::KeyValueStore::HasKey("Meteor"), c.recorded);
  EXPECT_EQ(engine::KeyValueStore::GetInt("Meteor", 0), c.recorded ? 1 : 0);
  EXPECT_EQ(Find(AchievementType::WEAPONSMITH).Unlocked(), c.recorded);
}

INSTANTIATE_TEST_SUITE_P(View, WeaponViewTest,
                         ::testing::Values(ViewCase{"SideView", true, true}, ViewCase{"ThreeD", false, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

class ControllableFireTest : public WeaponTest, public ::testing::WithParamInterface<ViewCase> {};

// The selected weapon is only a carrier: firing it puts a steerable object at the pressed point,
// hands that object to the menu and sends the weapon back to its pool.
TEST_P(ControllableFireTest, PlacesTheSteerableAndCountsOnlyInTheSideView) {
  const ViewCase& c = GetParam();
  CreateControllers();
  // Ground for the 3D ray: a slab whose front face is at z = 2.
  Box("Ground", {0.0f, 0.0f, 3.0f}, 12, false, {100.0f, 100.0f, 2.0f});
  CameraWithInput(c.orthographic);

  engine::GameObject& steerableTemplate = engine::SceneManager::Templates().CreateObject("Tripod");
  steerableTemplate.AddComponent<Controllable>();
  engine::GameObject& weaponTemplate = engine::SceneManager::Templates().CreateObject("TripodFire");
  auto& fire = weaponTemplate.AddComponent<ControllableFire>();
  // Points at a template, not at an object in the world, so the search below finds only the copy
  // that was placed.
  fire.controllable = &steerableTemplate;
  Select(fire);

  // 60 pixels right of and 30 above the centre: (2, 1) in the side view.
  Press({460.0f, 330.0f});

  const auto steerables = World().FindObjectsOfType<Controllable>();
  ASSERT_EQ(steerables.size(), 1u);
  const Vec3 at = steerables[0]->transform().Position();
  if (c.orthographic) {
    // The side view places on the plane z = 0, at 30 pixels per unit measured from the centre of
    // the screen.
    EXPECT_NEAR(glm::distance(at, Vec3(2.0f, 1.0f, 0.0f)), 0.0f, 1e-3f);
  } else {
    // Only the depth is compared; where the ray meets the slab in x and y depends on the
    // perspective.
    EXPECT_NEAR(at.z, 2.0f, 1e-3f) << "on the ground's face";
  }
  EXPECT_EQ(StatisticsController::WeaponsFired(), c.recorded ? 1 : 0);
  EXPECT_EQ(menu->window, 2);
  EXPECT_EQ(menu->controllable.Get(), steerables[0]);
  // The full starting count is expected here; a weapon still in use would leave the queue one
  // short.
  EXPECT_EQ(PoolManager::QueuedCount("TripodFire"), static_cast<size_t>(pool->_initialPoolSize))
      << "the placing weapon went back to the pool";
}

INSTANTIATE_TEST_SUITE_P(View, ControllableFireTest,
                         ::testing::Values(ViewCase{"SideView", true, true}, ViewCase{"ThreeD", false, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
