/*
 * Exercises the Menu on its own, on a bare canvas in the weapon test world, without loading the
 * play scene. Each test fills in the fields it needs by hand, such as weapon templates, arrows,
 * images or textures, then calls the menu's methods directly and reads the outcome from image
 * colours, fill amounts, stored settings or the selection kept in CityController. That selection
 * is static, so the fixture clears it before and after each test. Where a result takes time, the
 * test steps frames, and the expected values follow from the number of frames and their length.
 */
#include <cmath>
#include <string>

#include <vector>

#include "engine/platform/Browser.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/city/CityController.h"
#include "game/ui/Menu.h"
#include "game/ui/TargetMarker.h"
#include "game/ui/UIWeapon.h"
#include "game/ui/UIWeaponMenu.h"
#include "game/framework/Tween/ScaleTween.h"
#include "game/framework/Tween/WindowTween.h"
#include "game/weapons/beams/ParticleBeam.h"
#include "game/weapons/explosives/AntimatterExplosion.h"
#include "game/weapons/explosives/Bomb.h"
#include "game/weapons/explosives/C4.h"
#include "game/weapons/explosives/Firework.h"
#include "game/weapons/gravity/BlackHole.h"
#include "game/weapons/storms/Hurricane.h"
#include "game/weapons/explosives/C4Manager.h"
#include "game/weapons/explosives/Clusterbomb.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec2;

// Gives each test a canvas with a Menu under it, and helpers that create objects and register them
// in the menu's public fields.
class MenuTest : public WeaponTest {
 protected:
  // The base set-up runs first because the objects below are created in its world. The selection
  // is cleared before the Menu exists, so the menu never starts with a weapon chosen by an earlier
  // test.
  void SetUp() override {
    WeaponTest::SetUp();
    CityController::WeaponSelected = nullptr;
    CityController::UIWeaponSelected = nullptr;
    engine::GameObject& canvasObject = World().CreateObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    canvas = &canvasObject.transform();
    weaponMenu = &World().CreateObject("Menu", canvas).AddComponent<Menu>();
  }
  // Clears the selection while the world is still up, so that it does not go on referring to
  // objects from this test.
  void TearDown() override {
    CityController::WeaponSelected = nullptr;
    CityController::UIWeaponSelected = nullptr;
    WeaponTest::TearDown();
  }
  // Creates a weapon and appends it to the menu's index. The order of calls decides the index, so
  // the first weapon made in a test is number 0, the one SetCooldown(0) refers to.
  template <class T>
  T& Weapon(const std::string& name) {
    auto& w = World().CreateObject(name).AddComponent<T>();
    weaponMenu->_weaponIndex.emplace_back(&w);
    return w;
  }
  // Both anchors sit at the canvas's lower left corner, which makes anchoredPosition an offset
  // from that corner. ArrowAt and the target mark test depend on this when they turn positions
  // into pixels.
  engine::Image& ScreenImage(const std::string& name) {
    engine::GameObject& go = World().CreateObject(name, canvas);
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = Vec2{0.0f};
    return go.AddComponent<engine::Image>();
  }
  /// An arrow's place in screen pixels.
  Vec2 ArrowAt(int i) const {
    const engine::Image* arrow = weaponMenu->_arrows[static_cast<size_t>(i)].Get();
    // Positions are kept in canvas units, while SetArrows takes pixels. Multiplying by the scale
    // factor makes the two comparable.
    const float scale = arrow->gameObject().GetComponentInParent<engine::Canvas>()->ScaleFactor();
    return arrow->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition * scale;
  }

  // Neither pointer owns anything: the world holds both objects, and SetUp fills these in again
  // for each test.
  engine::Transform* canvas = nullptr;
  Menu* weaponMenu = nullptr;
};

TEST_F(MenuTest, FindWeaponMatchesTypeAndNameIgnoringCase) {
  // Two weapons share the type Bomb, so the type alone cannot tell them apart and the name has to
  // decide.
  Bomb& bomb = Weapon<Bomb>("Bomb");
  Weapon<Clusterbomb>("ClusterBomb");
  Bomb& meteor = Weapon<Bomb>("Meteor");
  EXPECT_EQ(weaponMenu->FindWeapon<Bomb>("meteor"), &meteor);
  EXPECT_EQ(weaponMenu->FindWeapon<Bomb>(""), &bomb);
  // The name exists but belongs to a Bomb, so asking for a Clusterbomb finds nothing. Type and
  // name must both match.
  EXPECT_EQ(weaponMenu->FindWeapon<Clusterbomb>("Meteor"), nullptr);
  EXPECT_EQ(weaponMenu->FindWeapon<Bomb>("Nuke"), nullptr);
  // The defaults come from the templates found this way; absent templates give none.
  meteor._explosionForce = 900.0f;
  // The defaults come back as an optional. This check guards the dereference on the next line, and
  // the missing Nuke template below yields an empty one.
  ASSERT_TRUE(weaponMenu->DefaultMeteorSettings());
  EXPECT_FLOAT_EQ(weaponMenu->DefaultMeteorSettings()->ExplosionForce, 900.0f);
  EXPECT_FALSE(weaponMenu->DefaultNukeSettings());
}

TEST_F(MenuTest, TheStormAndGravityRecordsDefaultToTheirTemplates) {
  // Asked before any template exists, to show that the result is empty rather than a record of
  // zeros.
  EXPECT_FALSE(weaponMenu->DefaultBlackHoleSettings());
  EXPECT_FALSE(weaponMenu->DefaultHurricaneSettings());
  BlackHole& hole = Weapon<BlackHole>("BlackHole");
  hole._effectRadius = 9.0f;
  hole._force = 55.0f;
  hole._destroyDistance = 1.25f;
  Weapon<Hurricane>("Hurricane")._force = 140.0f;
  // Three different numbers are used so that a swapped field would show. The record takes effect
  // radius, force and destroy distance, in that order.
  EXPECT_EQ(weaponMenu->DefaultBlackHoleSettings(), (BlackHoleSettings{9.0f, 55.0f, 1.25f}));
  EXPECT_EQ(weaponMenu->DefaultHurricaneSettings(), HurricaneSettings{140.0f});
}

TEST_F(MenuTest, TheChargeFireworkAntimatterAndBeamRecordsDefaultToTheirTemplates) {
  EXPECT_FALSE(weaponMenu->DefaultC4Settings());
  EXPECT_FALSE(weaponMenu->DefaultFireworkSettings());
  EXPECT_FALSE(weaponMenu->DefaultAntimatterExplosionSettings());
  EXPECT_FALSE(weaponMenu->DefaultParticleBeamSettings()) << "no beam in the scene";
  C4& c4 = Weapon<C4>("C4");
  c4._explosionForce = 500.0f;
  c4._blastRadius = 4.0f;
  Firework& firework = Weapon<Firework>("Firework");
  firework._explosionForce = 300.0f;
  firework._blastRadius = 3.5f;
  AntimatterExplosion& antimatter = Weapon<AntimatterExplosion>("AntimatterExplosion");
  antimatter._effectRadius = 5.5f;
  antimatter._force = 12.0f;
  antimatter._explosionForce = 40.0f;
  // Unlike the other templates, the beam is not added to the menu's weapon index. The menu has to
  // find it in the scene.
  ParticleBeam& beam = World().CreateObject("ParticleBeamEmitter").AddComponent<ParticleBeam>();
  beam._blastForce = 1.5f;
  beam._blastRadius = 1.6f;
  beam._hitDelay = 0.2f;
  EXPECT_EQ(weaponMenu->DefaultC4Settings(), (C4Settings{500.0f, 4.0f}));
  EXPECT_EQ(weaponMenu->DefaultFireworkSettings(), (FireworkSettings{300.0f, 3.5f}));
  // Checks that effect radius, force and explosion force each land in their own field, 5.5, 12 and
  // 40.
  EXPECT_EQ(weaponMenu->DefaultAntimatterExplosionSettings(), (AntimatterExplosionSettings{5.5f, 12.0f, 40.0f}));
  EXPECT_EQ(weaponMenu->DefaultParticleBeamSettings(), (ParticleBeamSettings{1.5f, 1.6f, 0.2f}));
}

// One drag in pixels and what it should give. A negative length means that the distance is not
// checked for that case.
struct ArrowCase {
  Vec2 start, end;
  float length;  // expected distance from the start to the end arrow
  float endY;
};

TEST_F(MenuTest, ArrowsAreCappedAtDistAndNeverRiseAboveTheDrop) {
  for (int i = 0; i < 3; ++i) weaponMenu->_arrows.emplace_back(&ScreenImage("Arrow" + std::to_string(i)));
  // In the first case the drag is 800 long and gets cut to 500, so the end arrow lands at y = 500
  // - 500 = 0. In the other two the end is not low enough, so it is placed at 300 - 75 = 225,
  // whether the pointer is level with the start or 120 above it.
  const ArrowCase cases[] = {
      {{100.0f, 500.0f}, {100.0f, -300.0f}, 500.0f, 0.0f},   // 800 pixels straight down: 500 long
      {{100.0f, 300.0f}, {400.0f, 300.0f}, -1.0f, 225.0f},   // sideways: 75 below the start
      {{100.0f, 300.0f}, {100.0f, 420.0f}, -1.0f, 225.0f},   // upwards: still 75 below
  };
  for (const ArrowCase& c : cases) {
    weaponMenu->SetArrows(c.start, c.end);
    EXPECT_NEAR(glm::distance(ArrowAt(0), c.start), 0.0f, 1e-3f);
    if (c.length > 0.0f) {
      EXPECT_NEAR(glm::distance(ArrowAt(2), c.start), c.length, 1e-2f);
    }
    EXPECT_NEAR(ArrowAt(2).y, c.endY, 1e-2f);
    // The middle arrow lies halfway in height between the start and the corrected end, not the raw
    // pointer. For the sideways drag that is (300 + 225) / 2 = 262.5.
    EXPECT_NEAR(ArrowAt(1).y, (c.start.y + ArrowAt(2).y) / 2.0f, 1e-2f);
    EXPECT_EQ(weaponMenu->_arrows[2]->color, weaponMenu->_arrowsVisible);
  }
  // Showing and hiding are a matter of colour: the arrows change to the hidden colour here, and
  // SetArrows gave them the visible one.
  weaponMenu->HideArrows();
  EXPECT_EQ(weaponMenu->_arrows[0]->color, weaponMenu->_arrowsHide);
}

TEST_F(MenuTest, TheCoolDownDrainsOverTheWeaponsTimeAndSwitchingClearsIt) {
  Bomb& bomb = Weapon<Bomb>("Bomb");
  bomb._fireCoolDownTime = 2.0f;
  engine::GameObject& buttonObject = World().CreateObject("Bomb", canvas);
  auto& ui = buttonObject.AddComponent<UIWeapon>();
  ui._cooldown = &ScreenImage("Cooldown");
  // Weapon and button are chosen in two separate calls, the weapon first. The weapon supplies the
  // cool-down time, the button the overlay image that is filled.
  weaponMenu->OnWeaponSelected(&bomb);
  weaponMenu->OnWeaponButtonSelected(&ui);
  weaponMenu->SetCooldown(0);
  EXPECT_FLOAT_EQ(weaponMenu->GetCoolDownFillAmount(0), 1.0f);
  // 50 frames of 0.02 s make 1 s, half of the 2 s cool-down, so half of the overlay is left.
  Frames(50, 0.02f);
  EXPECT_NEAR(weaponMenu->GetCoolDownFillAmount(0), 0.5f, 1e-3f);
  // Another 1.2 s brings the total to 2.2 s, past the end. The amount must stop at exactly 0 and
  // not go below it.
  Frames(60, 0.02f);
  EXPECT_FLOAT_EQ(weaponMenu->GetCoolDownFillAmount(0), 0.0f);

  // Selecting another weapon empties the old overlay.
  weaponMenu->SetCooldown(0);
  auto& other = World().CreateObject("Nuke", canvas).AddComponent<UIWeapon>();
  other._cooldown = &ScreenImage("Cooldown2");
  weaponMenu->OnWeaponButtonSelected(&other);
  EXPECT_FLOAT_EQ(ui._cooldown->fillAmount, 0.0f);
  EXPECT_EQ(CityController::UIWeaponSelected.Get(), &other);
}

TEST_F(MenuTest, TappingTheSelectedButtonWithoutCustomisationDeselects) {
  Bomb& bomb = Weapon<Bomb>("Bomb");
  auto& ui = World().CreateObject("Bomb", canvas).AddComponent<UIWeapon>();
  weaponMenu->OnWeaponSelected(&bomb);
  weaponMenu->OnWeaponButtonSelected(&ui);
  EXPECT_EQ(CityController::UIWeaponSelected.Get(), &ui);
  // Repeats the same pair of calls as a second tap would. Once both are done neither the button
  // nor the weapon stays selected, so the next tap on the city has nothing to fire.
  weaponMenu->OnWeaponSelected(&bomb);
  weaponMenu->OnWeaponButtonSelected(&ui);
  EXPECT_EQ(CityController::UIWeaponSelected.Get(), nullptr);
  EXPECT_EQ(CityController::WeaponSelected.Get(), nullptr);
}

TEST_F(MenuTest, TheSameWindowTwiceShowsAndHidesIt) {
  // Window numbers start at 1, as 0 stands for no window. Asking for the window already shown
  // closes it.
  weaponMenu->OnButtonSelectWindow(2);
  EXPECT_EQ(weaponMenu->WindowShown(), 2);
  weaponMenu->OnButtonSelectWindow(2);
  EXPECT_EQ(weaponMenu->WindowShown(), 0);
}

TEST_F(MenuTest, CategoryPanelsOpenOneAtATimeAndAQueuedRequestWaits) {
  using Orvane::Tween::UIWeaponMenu;
  using Orvane::Tween::WindowTween;
  auto& categories = World().CreateObject("Categories", canvas).AddComponent<UIWeaponMenu>();
  categories.menu = weaponMenu;
  // Builds a category as the menu needs it: a panel with its tweens, registered together with the
  // button image that gets coloured. The panel starts with no height, and rectSize gives it 300
  // when open.
  auto panel = [&](const std::string& name) -> WindowTween& {
    engine::GameObject& go = World().CreateObject(name, canvas);
    go.AddComponent<engine::RectTransform>().sizeDelta = {600.0f, 0.0f};
    go.AddComponent<Orvane::Tween::ScaleTween>();
    auto& slide = go.AddComponent<WindowTween>();
    slide.rectSize = {600.0f, 300.0f};
    categories.AddCategory(&slide, &ScreenImage(name + "Button"), nullptr);
    return slide;
  };
  WindowTween& a = panel("A");
  WindowTween& b = panel("B");

  // No frame has passed yet, so the panel has only begun to move and is not idle. This is what
  // forces the next request into the queue.
  categories.ShowWeaponMenu(&a);
  EXPECT_FALSE(a.CheckIdle());
  categories.ShowWeaponMenu(&b);  // a still moves: b waits
  EXPECT_EQ(categories.QueuedPanel(), &b);
  EXPECT_FALSE(b.CheckOpen());
  // 30 frames of 0.02 s give 0.6 s, enough for a to end up closed and for the waiting b to open
  // without another call.
  Frames(30, 0.02f);
  EXPECT_FALSE(a.CheckOpen());
  EXPECT_TRUE(b.CheckOpen());
  EXPECT_EQ(categories.CurrentPanel(), &b);
  // The queued panel has become the current one, so the queue must be empty. A leftover entry
  // would start a further change of panels.
  EXPECT_EQ(categories.QueuedPanel(), nullptr);
  EXPECT_EQ(categories.ToggleImageOf(&b)->color, weaponMenu->_selectedColour);
  EXPECT_EQ(categories.ToggleImageOf(&a)->color, weaponMenu->_unselectedColour);

  // Pressing the open category closes it.
  categories.ShowWeaponMenu(&b);
  Frames(30, 0.02f);
  EXPECT_FALSE(b.CheckOpen());
  EXPECT_EQ(categories.ToggleImageOf(&b)->color, weaponMenu->_unselectedColour);
}

TEST_F(MenuTest, AWeatherChoiceIsStoredAndOnlyItsButtonLooksChosen) {
  for (int i = 0; i < 3; ++i) {
    engine::Image& button = ScreenImage("Weather" + std::to_string(i));
    // The icon is a child image with colours of its own, so each button carries two colours that
    // have to change together.
    World().CreateObject("Icon", &button.transform()).AddComponent<engine::Image>();
    weaponMenu->_weatherIndex.emplace_back(&button);
  }
  weaponMenu->OnWeatherSelect(2);
  // The fallback is 0, so reading 2 proves that the choice was really written.
  EXPECT_EQ(engine::KeyValueStore::GetInt("Weather", 0), 2);
  for (int i = 0; i < 3; ++i) {
    const engine::Image& button = *weaponMenu->_weatherIndex[static_cast<size_t>(i)];
    const auto* icon = button.transform().Children()[0]->gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(button.color, i == 2 ? weaponMenu->_selectedColour : weaponMenu->_unselectedColour) << i;
    EXPECT_EQ(icon->color, i == 2 ? weaponMenu->_selectedIconColour : weaponMenu->_unselectedIconColour) << i;
  }
}

TEST_F(MenuTest, TheBackgroundChoiceIsStoredAndRestoredWhenTheMenuIsCreated) {
  // Stored before the menu below is created, since the choice is read back during its creation
  // step.
  engine::KeyValueStore::SetInt("Background", 1);
  // A fresh menu built inactive, so that its creation step sees the filled fields.
  engine::GameObject& go = World().CreateObject("RestoredMenu", canvas);
  go.SetActive(false);
  Menu& restored = go.AddComponent<Menu>();
  // The test and the menu share this material, so the test can see which picture the menu puts on
  // it.
  auto backdrop = std::make_shared<engine::Material>("Transparent");
  restored._backgroundImage = backdrop;
  for (int i = 0; i < 3; ++i) {
    // Textures of the same size but separate objects. The checks compare pointers, which is enough
    // to tell the pictures apart.
    restored._backgrounds.push_back(std::make_shared<engine::Texture>(2, 2));
    engine::Image& button = ScreenImage("Background" + std::to_string(i));
    World().CreateObject("Icon", &button.transform()).AddComponent<engine::Image>();
    restored._backgroundIndex.emplace_back(&button);
  }
  go.SetActive(true);
  EXPECT_EQ(backdrop->GetTexture("_MainTex"), restored._backgrounds[1]);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(restored._backgroundIndex[static_cast<size_t>(i)]->color,
              i == 1 ? restored._selectedColour : restored._unselectedColour) << i;

  // A new choice replaces the picture and is what the next menu restores.
  restored.OnBackgroundSelect(2);
  EXPECT_EQ(engine::KeyValueStore::GetInt("Background", 0), 2);
  EXPECT_EQ(backdrop->GetTexture("_MainTex"), restored._backgrounds[2]);
  EXPECT_EQ(restored._backgroundIndex[1]->color, restored._unselectedColour);
  // A stored index with no picture keeps the current one.
  restored.OnBackgroundSelect(7);
  EXPECT_EQ(backdrop->GetTexture("_MainTex"), restored._backgrounds[2]);
}

// A tap refused by the cool-down: the selected button's icon shakes and its overlay flashes,
// then both are exactly as before.
TEST_F(MenuTest, ARefusedTapShakesAndFlashesTheSelectedButton) {
  engine::GameObject& buttonObject = World().CreateObject("BombButton", canvas);
  buttonObject.AddComponent<engine::RectTransform>();
  auto& ui = buttonObject.AddComponent<UIWeapon>();
  engine::GameObject& iconObject = World().CreateObject("Icon", &buttonObject.transform());
  // A resting place away from zero: if the shake ended by resetting the icon to the origin instead
  // of to where it was, the final check would fail.
  iconObject.AddComponent<engine::RectTransform>().anchoredPosition = {5.0f, 14.0f};
  ui.icon = &iconObject.AddComponent<engine::Image>();
  engine::GameObject& overlayObject = World().CreateObject("Cooldown", &buttonObject.transform());
  overlayObject.AddComponent<engine::RectTransform>();
  ui._cooldown = &overlayObject.AddComponent<engine::Image>();
  const engine::Color overlay(0.0f, 0.0f, 0.0f, 0.55f);
  ui._cooldown->color = overlay;
  // OnFireRefused takes no argument and acts on the selected button, so the button has to be
  // selected first.
  weaponMenu->OnWeaponButtonSelected(&ui);

  weaponMenu->OnFireRefused();
  Frames(3);
  const Vec2 shaken = iconObject.GetComponent<engine::RectTransform>()->anchoredPosition;
  // The swing is sideways only: after three frames x is more than 1 unit away from 5, while y
  // keeps its 14.
  EXPECT_GT(std::fabs(shaken.x - 5.0f), 1.0f) << "the icon swings";
  EXPECT_FLOAT_EQ(shaken.y, 14.0f);
  EXPECT_GT(ui._cooldown->color.r, 0.4f) << "the overlay flashes red";

  Frames(30);  // 0.5 s
  EXPECT_FALSE(ui.ShowingRefused());
  // Compared exactly, not within a tolerance, so that repeated refusals cannot leave the icon
  // drifting a little further each time.
  EXPECT_EQ(iconObject.GetComponent<engine::RectTransform>()->anchoredPosition, Vec2(5.0f, 14.0f));
  // The alpha of 0.55 has to return along with the black, or the overlay would stay lighter or
  // darker after a flash.
  EXPECT_EQ(ui._cooldown->color, overlay);
}

// The target mark pops up over the aimed point, follows it as the camera pans and fades.
TEST_F(MenuTest, TheTargetMarkSitsOnItsPointAndFades) {
  // The mark is placed by projecting a world point, so a main camera has to exist before the first
  // frame.
  CameraWithInput(true);
  engine::Image& mark = ScreenImage("TargetMarker");
  auto& marker = mark.gameObject().AddComponent<TargetMarker>();
  marker._image = &mark;
  weaponMenu->_targetMarker = &marker;
  // Lets the marker run once with nothing to show, which must leave it fully transparent.
  Frames(1);
  EXPECT_EQ(mark.color.a, 0.0f) << "hidden until a firing";

  weaponMenu->ShowTarget({2.0f, 1.0f, 0.0f});
  Frames(15);
  const float scale = canvas->gameObject().GetComponent<engine::Canvas>()->ScaleFactor();
  // One world unit covers 30 pixels here and the view's centre is at (400, 300). The point (2, 1)
  // therefore appears at 400 + 60 = 460 and 300 + 30 = 330.
  EXPECT_NEAR(glm::distance(mark.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition * scale,
                            Vec2(460.0f, 330.0f)),
              0.0f, 0.5f);
  EXPECT_FLOAT_EQ(mark.color.a, 1.0f);
  EXPECT_NEAR(mark.transform().LocalScale().x, 1.0f, 1e-4f) << "popped in to its size";

  // The camera pans 1 unit right: the mark stays on its point, 30 pixels further left.
  engine::Camera::Main()->transform().SetPosition({1.0f, 0.0f, -10.0f});
  Frames(1);
  EXPECT_NEAR(mark.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.x * scale, 430.0f, 0.5f);

  // A further 60 frames take the mark past the end of its fade, after which it reports that it is
  // no longer showing.
  Frames(60);
  EXPECT_FALSE(marker.Showing());
  EXPECT_EQ(mark.color.a, 0.0f);
}

}  // namespace

TEST_F(MenuTest, ActivateMenuOpensItsListAtTheTopAndStopScrollingLetsGo) {
  // A window over the whole screen holding a 400 x 400 list view, its list 2000 tall.
  engine::GameObject& window = World().CreateObject("StatsWindow", canvas);
  auto& windowRect = window.AddComponent<engine::RectTransform>();
  windowRect.anchorMin = Vec2{0.0f};
  windowRect.anchorMax = Vec2{1.0f};
  windowRect.sizeDelta = Vec2{0.0f};
  engine::GameObject& viewObject = World().CreateObject("View", &window.transform());
  auto& viewRect = viewObject.AddComponent<engine::RectTransform>();
  viewRect.anchorMin = viewRect.anchorMax = Vec2{0.0f};
  viewRect.sizeDelta = {400.0f, 400.0f};
  viewRect.anchoredPosition = {400.0f, 300.0f};
  engine::Image& view = viewObject.AddComponent<engine::Image>();
  engine::GameObject& listObject = World().CreateObject("List", &viewObject.transform());
  auto* content = &listObject.AddComponent<engine::RectTransform>();
  // Hung from the top edge with its pivot there as well, so an offset of 0 shows the first
  // entries. With 2000 units of list in a view of 400, there are 1600 to scroll.
  content->anchorMin = {0.0f, 1.0f};
  content->anchorMax = {1.0f, 1.0f};
  content->pivot = {0.5f, 1.0f};
  content->sizeDelta = {0.0f, 2000.0f};
  listObject.AddComponent<engine::Image>();
  auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
  scroll.content = content;
  scroll.horizontal = false;
  // One frame lets the rectangles settle before the scroll position is set from them.
  Frames(1);
  // Moves the list to the bottom, as 0 is the bottom and 1 the top. ActivateMenu then has a real
  // change to make.
  scroll.SetVerticalNormalizedPosition(0.0f);
  window.SetActive(false);

  weaponMenu->ActivateMenu(window);
  EXPECT_TRUE(window.ActiveSelf());
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4f);

  // A drag that carries something out of the menu into the world.
  Press({400.0f, 300.0f});
  // Moves in two steps of 40 pixels, so that the press turns into a drag and the list is following
  // the pointer when scrolling is stopped.
  PointerTo({400.0f, 340.0f});
  PointerTo({400.0f, 380.0f});
  ASSERT_TRUE(scroll.IsDragging());
  weaponMenu->StopScrolling(window);
  EXPECT_FALSE(scroll.IsDragging());
  // Where the list stood when the drag was cut off. The pointer then moves another 70 pixels and
  // is released, and neither that nor any leftover speed in the next three frames may shift it.
  const float held = content->anchoredPosition.y;
  PointerTo({400.0f, 450.0f});
  Release({400.0f, 450.0f});
  Frames(3);
  EXPECT_EQ(content->anchoredPosition.y, held);
}

TEST_F(MenuTest, TheDetonatorAndThePrivacyButtonReachTheirServices) {
  // The flag is static, so it is cleared before the press to make the check meaningful, and again
  // afterwards so that later tests find no pending detonation.
  C4Manager::_detonateC4 = false;
  weaponMenu->TriggerC4Button();
  EXPECT_TRUE(C4Manager::_detonateC4);
  C4Manager::_detonateC4 = false;

  std::vector<std::string> opened;
  // Replaces the browser with a recorder, so the test sees which addresses the menu asks for and
  // no page is opened.
  engine::Browser::SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  weaponMenu->_privacyPolicyUrl = "https://example.org/rubbletown/privacy";
  weaponMenu->OnButtonPressPrivacy();
  // An address that is not a web page must not reach the opener at all. The list compared at the
  // end therefore holds only the first one.
  weaponMenu->_privacyPolicyUrl = "file:///etc/passwd";
  weaponMenu->OnButtonPressPrivacy();
  // The opener captures the local list by reference, so it has to be removed before the test
  // returns.
  engine::Browser::SetOpener(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/rubbletown/privacy"}));
}
