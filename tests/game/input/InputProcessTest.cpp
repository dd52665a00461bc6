// Pointer input: which presses and releases fire, the aiming drag with its arrows and
// drop marker, the cool-down and presses that start on the interface.
#include <gtest/gtest.h>

#include "game/core/Layers.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

/// Selects a weapon in the frame the pointer goes down or up, the way a menu tap arrives
/// in the frame of the gesture (it is created before pointer input, so it acts first).
class SelectDuringGesture final : public engine::Behaviour {
 public:
  // Both references are tested before use, so clearing the weapon is enough to switch the selector
  // off.
  engine::Ref<InputProcess> input;
  engine::Ref<FireWeaponBase> weapon;
  bool onRelease = false;
  void Update() override {
    const bool now = onRelease ? engine::Input::GetMouseButtonUp(0) : engine::Input::GetMouseButtonDown(0);
    if (now && input && weapon) input->SetProjectile(weapon.Get());
  }
};

// Adds both counters, so a test need not know whether the weapon was fired by its 2D or its 3D
// path.
int Fired() { return RecordingWeapon::fired2D + RecordingWeapon::fired3D; }

struct SelectCase {
  const char* name;
  bool releaseToFire;
};

class SelectingTapTest : public WeaponTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectingTapTest, TheTapThatSelectsAWeaponNeverFiresIt) {
  const SelectCase& c = GetParam();
  // Has to be created before CameraWithInput. Otherwise the input would handle the gesture before
  // the weapon is selected, and the test would pass without testing anything.
  auto& selector = World().CreateObject("Selector").AddComponent<SelectDuringGesture>();
  CameraWithInput();
  RecordingWeapon& weapon = WeaponTemplate(c.releaseToFire);
  selector.input = input;
  selector.weapon = &weapon;
  // The weapon is selected at the very event that would fire it: the press for one kind, the
  // release for the other.
  selector.onRelease = c.releaseToFire;

  // One tap: down and up in the same frame, on the world.
  engine::Input::Writer::PointerMoved({400.0f, 300.0f});
  // Both edges are written before the single frame runs, so the input sees the whole tap at once.
  engine::Input::Writer::MouseButton(0, true);
  engine::Input::Writer::MouseButton(0, false);
  Frames(1);
  EXPECT_EQ(input->Projectile(), &weapon);
  EXPECT_EQ(Fired(), 0);

  // Switches the selector off, so that the next tap is an ordinary one with the weapon already
  // selected.
  selector.weapon = nullptr;
  Press({400.0f, 300.0f});
  Release({400.0f, 300.0f});
  EXPECT_EQ(Fired(), 1) << "the next tap fires";
}

INSTANTIATE_TEST_SUITE_P(Weapon, SelectingTapTest,
                         ::testing::Values(SelectCase{"FiresOnPress", false}, SelectCase{"FiresOnRelease", true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(WeaponTest, AFireOnPressWeaponFiresOnceAtThePress) {
  CameraWithInput();
  ProjectileDropPosition& marker = Marker({0.0f, 20.0f, 5.0f});
  Select(WeaponTemplate(false));

  Press({400.0f, 300.0f});
  EXPECT_EQ(RecordingWeapon::fired2D, 1);
  EXPECT_EQ(menu->cooldownsSet, 1);
  menu->fill = 0.0f;  // ready again: anything more would fire
  // This point is 50 pixels from the press and the next about 117, far enough to show arrows for a
  // weapon that fires on release.
  PointerTo({430.0f, 260.0f});
  PointerTo({460.0f, 200.0f});
  Release({460.0f, 200.0f});
  EXPECT_EQ(RecordingWeapon::fired2D, 1);
  EXPECT_EQ(menu->arrowCalls, 0);
  EXPECT_EQ(marker.transform().Position(), Vec3(0.0f, 20.0f, 5.0f));
}

struct DragCase {
  const char* name;
  float pixels;
  bool aimed;
};

class AimingDragTest : public WeaponTest, public ::testing::WithParamInterface<DragCase> {};

// The cases, 5 and 11 pixels, lie on either side of the threshold. Both still fire on release;
// only the longer drag aims.
TEST_P(AimingDragTest, ADragOfMoreThanTenPixelsShowsArrowsAndMovesTheMarker) {
  const DragCase& c = GetParam();
  CameraWithInput();
  ProjectileDropPosition& marker = Marker({0.0f, 20.0f, 5.0f});
  Select(WeaponTemplate(true));

  Press({400.0f, 400.0f});
  EXPECT_EQ(Fired(), 0) << "fires on release";
  PointerTo({400.0f + c.pixels, 400.0f});
  EXPECT_EQ(menu->arrowsShown, c.aimed);
  if (c.aimed) {
    EXPECT_EQ(menu->arrowStart, Vec2(400.0f, 400.0f));
    EXPECT_EQ(menu->arrowEnd, Vec2(400.0f + c.pixels, 400.0f));
  }
  Release({400.0f + c.pixels, 400.0f});
  EXPECT_EQ(Fired(), 1);
  EXPECT_FALSE(menu->arrowsShown);
  // The arrows are hidden once at the release, even after a short drag that never showed them.
  EXPECT_EQ(menu->hideCalls, 1);
  EXPECT_EQ(marker.transform().Position() != Vec3(0.0f, 20.0f, 5.0f), c.aimed);
}

INSTANTIATE_TEST_SUITE_P(Distance, AimingDragTest,
                         ::testing::Values(DragCase{"FivePixels", 5.0f, false}, DragCase{"ElevenPixels", 11.0f, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct ClampCase {
  const char* name;
  Vec2 release;
  float aimedY;  // screen y the marker is placed from
};

class DropMarkerTest : public WeaponTest, public ::testing::WithParamInterface<ClampCase> {};

// The aimed y is the lower of the release and the press minus 75. With the press at 400, releases
// at 370, 440 and 480 all give 325, while 250 is already lower and stays. The x is never limited.
TEST_P(DropMarkerTest, TheAimedPointStaysSeventyFivePixelsBelowThePress) {
  const ClampCase& c = GetParam();
  CameraWithInput();
  ProjectileDropPosition& marker = Marker({0.0f, 20.0f, 5.0f});
  Select(WeaponTemplate(true));
  const Vec2 press{400.0f, 400.0f};
  Press(press);
  PointerTo(c.release);
  Release(c.release);
  ASSERT_EQ(Fired(), 1);

  // The side view shows 20 units over 600 pixels, centred on the screen's middle.
  const Vec2 world{(c.release.x - 400.0f) / 30.0f, (c.aimedY - 300.0f) / 30.0f};
  // The marker sits 50 units from the aimed point in the direction of the press. Straight up, the
  // aimed point is (0, 0.83) and the direction (0, 1), so the marker lands at (0, 50.83). The 75
  // pixels also keep this vector from being zero, which could not be normalised.
  const Vec2 towardsPress = glm::normalize(Vec2{press.x - c.release.x, press.y - c.aimedY});
  const Vec3 at = marker.transform().Position();
  EXPECT_NEAR(at.x, world.x + 50.0f * towardsPress.x, 1e-3f);
  EXPECT_NEAR(at.y, world.y + 50.0f * towardsPress.y, 1e-3f);
  EXPECT_FLOAT_EQ(at.z, 5.0f) << "the marker keeps its depth";
}

INSTANTIATE_TEST_SUITE_P(Release, DropMarkerTest,
                         ::testing::Values(ClampCase{"SlightlyBelow", {450.0f, 370.0f}, 325.0f},
                                           ClampCase{"Above", {450.0f, 440.0f}, 325.0f},
                                           ClampCase{"FarBelow", {450.0f, 250.0f}, 250.0f},
                                           ClampCase{"StraightUp", {400.0f, 480.0f}, 325.0f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(WeaponTest, FiringIsRefusedWhileTheCoolDownShows) {
  CameraWithInput();
  Select(WeaponTemplate(false));
  // Anything above zero counts as still cooling down, not just a full indicator.
  menu->fill = 0.5f;
  Press({400.0f, 300.0f});
  Release({400.0f, 300.0f});
  EXPECT_EQ(Fired(), 0);
  EXPECT_EQ(menu->cooldownsSet, 0);
  // A press and its release together count as one refusal, not two.
  EXPECT_EQ(menu->refusals, 1) << "the menu shows the refusal";

  menu->fill = 0.0f;
  Press({400.0f, 300.0f});
  Release({400.0f, 300.0f});
  EXPECT_EQ(Fired(), 1);
  // Firing fills the indicator again, and that is what refuses the next tap.
  EXPECT_FLOAT_EQ(menu->fill, 1.0f);

  Press({400.0f, 300.0f});
  Release({400.0f, 300.0f});
  EXPECT_EQ(Fired(), 1) << "the second firing meets the fresh cool-down";
  EXPECT_EQ(menu->refusals, 2);
}

TEST_F(WeaponTest, NoWeaponSelectedFiresNothing) {
  CameraWithInput();
  Marker({0.0f, 20.0f, 5.0f});
  Press({400.0f, 300.0f});
  PointerTo({450.0f, 250.0f});
  Release({450.0f, 250.0f});
  EXPECT_EQ(menu->cooldownsSet, 0);
  // Weapons are taken from the pool, so a pool without children shows that none was even created.
  EXPECT_EQ(pool->transform().ChildCount(), 0);
}

class InterfacePressTest : public WeaponTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(InterfacePressTest, APressThatStartsOnAButtonNeverFires) {
  const SelectCase& c = GetParam();
  CameraWithInput();
  InterfaceButton({100.0f, 100.0f});
  Select(WeaponTemplate(c.releaseToFire));

  Press({100.0f, 100.0f});
  EXPECT_TRUE(input->OnMouseButtonDownClickedUI());
  // The pointer leaves the button and ends over the world. Where the press began decides, so
  // neither the drag nor the release may aim or fire.
  PointerTo({300.0f, 250.0f});
  PointerTo({400.0f, 300.0f});
  Release({400.0f, 300.0f});
  EXPECT_EQ(Fired(), 0);
  EXPECT_EQ(menu->arrowCalls, 0);
  // If the mark outlived this gesture, the next press on the world would be ignored too.
  EXPECT_FALSE(input->OnMouseButtonDownClickedUI()) << "cleared by the release on the world";

  Press({400.0f, 300.0f});
  Release({400.0f, 300.0f});
  EXPECT_EQ(Fired(), 1) << "a press on the world fires again";
}

INSTANTIATE_TEST_SUITE_P(Weapon, InterfacePressTest,
                         ::testing::Values(SelectCase{"FiresOnPress", false}, SelectCase{"FiresOnRelease", true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(WeaponTest, TheAimingRayHitsTheSelectableLayersOnly) {
  InputProcess& in = CameraWithInput(false);
  // The wall is one unit thick around z = 2, so the ray meets its face at 1.5. The ground behind
  // it has its face at 5.5.
  Box("Wall", {0.0f, 0.0f, 2.0f}, 5, false, {20.0f, 20.0f, 1.0f});
  Box("Ground", {0.0f, 0.0f, 6.0f}, 12, false, {20.0f, 20.0f, 1.0f});
  engine::Input::Writer::PointerMoved({400.0f, 300.0f});
  Frames(1);
  engine::RaycastHit hit;
  ASSERT_TRUE(in.Raycast3D(hit));
  EXPECT_NEAR(hit.point.z, 1.5f, 1e-3f);
  // With only the ground selectable, the ray passes through the wall that still stands in front of
  // it.
  in._selectableLayers = Layers::Mask(Layers::Ground);
  ASSERT_TRUE(in.Raycast3D(hit));
  EXPECT_NEAR(hit.point.z, 5.5f, 1e-3f);
}

TEST_F(WeaponTest, TheBeamKeepsInputBusy) {
  InputProcess& in = CameraWithInput();
  EXPECT_FALSE(in.IsProcessing());
  bool firing = true;
  InputProcess::BeamFiring = [&] { return firing; };
  // The callback is asked again at each query, so changing the local flag is enough to change the
  // answer.
  EXPECT_TRUE(in.IsProcessing());
  firing = false;
  EXPECT_FALSE(in.IsProcessing());
}

}  // namespace
