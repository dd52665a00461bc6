// The steerables' stick in the play scene as built: it shows with the steering window,
// turns the arrow keys, a pad's left stick and a drag on its ring into movePos, comes back
// to zero when let go, and carries "a", "b" and the pad's face buttons to the steerable.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/core/CameraZoom.h"
#include "game/ui/Joystick.h"
#include "game/ui/Menu.h"
#include "game/weapons/base/Controllable.h"
#include "tests/game/menu/PlaySceneFixture.h"

namespace {

using engine::Vec2;
using engine::Input;

class CountingSteerable final : public Controllable {
 public:
  int a = 0, bStarts = 0, bStops = 0, removed = 0;
  void ShootA() override { ++a; }
  void ShootBStart() override { ++bStarts; }
  void ShootBStop() override { ++bStops; }
  void Deactivate() override {
    ++removed;
    if (Menu* menu = Menu::instance.Get()) {
      menu->OnButtonSelectWindow(0);
      menu->controllable = nullptr;
    }
  }
};

class JoystickTest : public PlaySceneTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PlaySceneTest::SetUp());
    stick = engine::SceneManager::Active().FindObjectOfType<Joystick>();
    ASSERT_TRUE(stick && stick->_base);
    engine::GameObject* base = &stick->_base->gameObject();
    baseObject = base;
    EXPECT_FALSE(base->ActiveSelf()) << "hidden while nothing is steered";
    steerable = &engine::SceneManager::Active().CreateObject("Steered").AddComponent<CountingSteerable>();
    steerable->OnSpawn();
    Frames(20);
    ASSERT_TRUE(base->ActiveSelf()) << "shown with the steering window";
  }
  Vec2 Centre() const { return baseObject->GetComponent<engine::RectTransform>()->ScreenRect().Center(); }
  float RadiusPixels() const { return baseObject->GetComponent<engine::RectTransform>()->ScreenRect().Width() * 0.5f; }

  Joystick* stick = nullptr;
  engine::GameObject* baseObject = nullptr;
  CountingSteerable* steerable = nullptr;
};

TEST_F(JoystickTest, ArrowKeysPushTheStickAndLettingGoCentresIt) {
  const float full = Joystick::MoveRange;
  const float diagonal = full / std::sqrt(2.0f);
  struct Case {
    std::vector<const char*> keys;
    Vec2 movePos;
  } cases[] = {
      {{"right"}, {full, 0.0f}},
      {{"left"}, {-full, 0.0f}},
      {{"up"}, {0.0f, full}},
      {{"down", "left"}, {-diagonal, -diagonal}},
      {{"left", "right"}, {0.0f, 0.0f}},
      {{"a"}, {0.0f, 0.0f}},  // no clash: "a" is the steerable's A, not a direction
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front());
    for (const char* key : c.keys) Input::Writer::Key(key, true);
    Frames(1);
    EXPECT_NEAR(Joystick::movePos.x, c.movePos.x, 1e-4f);
    EXPECT_NEAR(Joystick::movePos.y, c.movePos.y, 1e-4f);
    for (const char* key : c.keys) Input::Writer::Key(key, false);
    Frames(1);
    EXPECT_EQ(Joystick::movePos, Vec2{0.0f}) << "released, back to zero";
  }
}

TEST_F(JoystickTest, APadStickPushesItBeyondItsDeadZone) {
  Input::Writer::GamepadCount(1);
  struct Case {
    Vec2 stick;
    Vec2 movePos;
  } cases[] = {
      {{0.1f, 0.05f}, {0.0f, 0.0f}},                              // drift inside the dead zone
      {{1.0f, 0.0f}, {Joystick::MoveRange, 0.0f}},                // full right
      {{0.0f, -1.0f}, {0.0f, -Joystick::MoveRange}},              // full down
      {{-0.575f, 0.0f}, {-0.5f * Joystick::MoveRange, 0.0f}},     // half-way past the zone
      {{0.9f, 0.9f}, {Joystick::MoveRange / std::sqrt(2.0f), Joystick::MoveRange / std::sqrt(2.0f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stick.x << ", " << c.stick.y);
    Input::Writer::GamepadAxisMoved(engine::GamepadAxis::LeftX, c.stick.x);
    Input::Writer::GamepadAxisMoved(engine::GamepadAxis::LeftY, c.stick.y);
    Frames(1);
    EXPECT_NEAR(Joystick::movePos.x, c.movePos.x, 1e-3f);
    EXPECT_NEAR(Joystick::movePos.y, c.movePos.y, 1e-3f);
  }
  Input::Writer::GamepadCount(0);  // unplugged mid-push
  Frames(1);
  EXPECT_EQ(Joystick::movePos, Vec2{0.0f});
}

TEST_F(JoystickTest, ADragOnTheRingPushesItAndTheReleaseCentresIt) {
  const Vec2 centre = Centre();
  const float radius = RadiusPixels();
  ASSERT_GT(radius, 20.0f);
  // A press on the ring, dragged right by half its reach: half deflection, and nothing fired.
  Input::Writer::PointerMoved(centre);
  Input::Writer::MouseButton(0, true);
  Frames(1);
  EXPECT_EQ(Joystick::movePos, Vec2{0.0f}) << "pressed at the centre";
  Input::Writer::PointerMoved(centre + Vec2{radius * stick->_reach * 0.5f, 0.0f});
  Frames(1);
  EXPECT_NEAR(Joystick::movePos.x, 0.5f * Joystick::MoveRange, 0.05f);
  EXPECT_NEAR(Joystick::movePos.y, 0.0f, 0.05f);
  // Dragged far beyond the ring up-left: full deflection, no further.
  Input::Writer::PointerMoved(centre + Vec2{-radius * 3.0f, radius * 3.0f});
  Frames(1);
  EXPECT_NEAR(glm::length(Joystick::movePos), Joystick::MoveRange, 1e-3f);
  EXPECT_LT(Joystick::movePos.x, 0.0f);
  EXPECT_GT(Joystick::movePos.y, 0.0f);
  const Vec2 knob = stick->_knob->anchoredPosition;
  EXPECT_LT(knob.x, 0.0f) << "the knob follows";
  Input::Writer::MouseButton(0, false);
  Frames(1);
  EXPECT_EQ(Joystick::movePos, Vec2{0.0f});

  // A press that starts off the ring does not take the stick.
  Input::Writer::PointerMoved(centre + Vec2{radius * 1.5f, 0.0f});
  Input::Writer::MouseButton(0, true);
  Frames(1);
  Input::Writer::PointerMoved(centre);
  Frames(1);
  EXPECT_FALSE(stick->Held());
  Input::Writer::MouseButton(0, false);
  Frames(1);

  // A control drawn over the ring keeps its presses; beside it the ring still takes them.
  {
    engine::GameObject& cover = engine::SceneManager::Active().CreateObject("Cover", &stick->transform());
    auto& rect = cover.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {60.0f, 60.0f};
    cover.AddComponent<engine::Image>();
    Frames(1);
    Input::Writer::PointerMoved(centre);
    Input::Writer::MouseButton(0, true);
    Frames(1);
    EXPECT_FALSE(stick->Held()) << "the press went to the control on top";
    Input::Writer::MouseButton(0, false);
    Frames(1);
    Input::Writer::PointerMoved(centre + Vec2{radius * 0.8f, 0.0f});
    Input::Writer::MouseButton(0, true);
    Frames(1);
    EXPECT_TRUE(stick->Held());
    Input::Writer::MouseButton(0, false);
    Frames(1);
    engine::SceneManager::Active().Destroy(cover);
    Frames(1);
  }

  // A finger does the same, even while another finger is down elsewhere.
  Input::Writer::TouchEvent(3, engine::TouchPhase::Began, {5.0f, 590.0f});
  Input::Writer::TouchEvent(7, engine::TouchPhase::Began, centre);
  Frames(1);
  Input::Writer::TouchEvent(7, engine::TouchPhase::Moved, centre + Vec2{0.0f, -radius});
  Frames(1);
  EXPECT_NEAR(Joystick::movePos.y, -Joystick::MoveRange, 1e-3f);
  Input::Writer::TouchEvent(7, engine::TouchPhase::Ended, centre + Vec2{0.0f, -radius});
  Frames(1);
  EXPECT_EQ(Joystick::movePos, Vec2{0.0f});
  Input::Writer::TouchEvent(3, engine::TouchPhase::Ended, {5.0f, 590.0f});
  Frames(1);
}

TEST_F(JoystickTest, KeysAndPadButtonsPressTheSteerablesButtons) {
  Input::Writer::GamepadCount(1);
  struct Case {
    const char* what;
    std::function<void(bool)> press;
    int a, bStarts, bStops, removed;
  } cases[] = {
      {"key a", [](bool d) { Input::Writer::Key("a", d); }, 1, 0, 0, 0},
      {"key b", [](bool d) { Input::Writer::Key("b", d); }, 0, 1, 1, 0},
      {"pad A", [](bool d) { Input::Writer::GamepadButtonEvent(engine::GamepadButton::A, d); }, 1, 0, 0, 0},
      {"pad B", [](bool d) { Input::Writer::GamepadButtonEvent(engine::GamepadButton::B, d); }, 0, 1, 1, 0},
      {"pad X", [](bool d) { Input::Writer::GamepadButtonEvent(engine::GamepadButton::X, d); }, 0, 0, 0, 1},
      {"pad Back", [](bool d) { Input::Writer::GamepadButtonEvent(engine::GamepadButton::Back, d); }, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!Menu::instance->controllable) steerable->OnSpawn();
    Frames(20);
    steerable->a = steerable->bStarts = steerable->bStops = steerable->removed = 0;
    c.press(true);
    Frames(3);
    EXPECT_EQ(steerable->a, c.a);
    EXPECT_EQ(steerable->bStarts, c.bStarts);
    EXPECT_EQ(steerable->bStops, 0) << "held, not yet stopped";
    c.press(false);
    Frames(1);
    EXPECT_EQ(steerable->bStops, c.bStops);
    EXPECT_EQ(steerable->removed, c.removed);
  }
  // Removed, the window closes and with it the stick: keys reach nothing.
  Frames(20);
  EXPECT_FALSE(baseObject->ActiveSelf());
  steerable->a = 0;
  TapKey("a");
  EXPECT_EQ(steerable->a, 0);
  Input::Writer::Key("right", true);
  Frames(1);
  EXPECT_EQ(Joystick::movePos, Vec2{0.0f}) << "no steering, no stick";
}

// Flying and firing at once on a touch screen: one finger holds the stick pushed while
// another presses the steering window's A or holds its B; the stick stays pushed throughout,
// and each button acts exactly as a lone tap on it would.
TEST_F(JoystickTest, ASecondFingerPressesTheButtonsWhileTheFirstHoldsTheStick) {
  struct Case {
    const char* button;
    int a, bStarts, bStops;
  } cases[] = {
      {"AButton", 1, 0, 0},
      {"BButton", 0, 1, 1},
  };
  const Vec2 centre = Centre();
  const Vec2 pushed = centre + Vec2{RadiusPixels(), 0.0f};  // full push right
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    engine::GameObject* button = engine::SceneManager::Active().Find(c.button);
    ASSERT_TRUE(button && button->ActiveInHierarchy());
    const Vec2 at = button->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    steerable->a = steerable->bStarts = steerable->bStops = 0;

    Input::Writer::TouchEvent(0, engine::TouchPhase::Began, centre);
    Frames(1);
    Input::Writer::TouchEvent(0, engine::TouchPhase::Moved, pushed);
    Frames(1);
    ASSERT_TRUE(stick->Held());
    ASSERT_NEAR(Joystick::movePos.x, Joystick::MoveRange, 1e-3f);

    Input::Writer::TouchEvent(1, engine::TouchPhase::Began, at);
    Frames(2);
    EXPECT_EQ(steerable->bStarts, c.bStarts);
    EXPECT_NEAR(Joystick::movePos.x, Joystick::MoveRange, 1e-3f) << "the stick keeps its finger";
    Input::Writer::TouchEvent(0, engine::TouchPhase::Moved, pushed + Vec2{0.0f, 1.0f});  // the thumb wobbles
    Input::Writer::TouchEvent(1, engine::TouchPhase::Ended, at);
    Frames(2);
    EXPECT_EQ(steerable->a, c.a);
    EXPECT_EQ(steerable->bStarts, c.bStarts);
    EXPECT_EQ(steerable->bStops, c.bStops);
    EXPECT_TRUE(stick->Held());
    EXPECT_NEAR(Joystick::movePos.x, Joystick::MoveRange, 1e-2f);

    Input::Writer::TouchEvent(0, engine::TouchPhase::Ended, pushed);
    Frames(1);
    EXPECT_EQ(Joystick::movePos, Vec2{0.0f});
    EXPECT_EQ(steerable->a, c.a) << "lifting the stick's finger presses nothing";
  }
}

// Two thumbs on the controls are no pinch: the stick's thumb sliding off the ring while the
// other holds B leaves the zoom alone. Two fingers on the city still pinch.
TEST_F(JoystickTest, FingersOnTheControlsDoNotPinchTheView) {
  CameraZoom* zoom = engine::SceneManager::Active().FindObjectOfType<CameraZoom>();
  ASSERT_TRUE(zoom);
  engine::GameObject* b = engine::SceneManager::Active().Find("BButton");
  ASSERT_TRUE(b);
  const Vec2 onB = b->GetComponent<engine::RectTransform>()->ScreenRect().Center();
  const Vec2 centre = Centre();
  // The first finger is also the mouse, as the window host makes it.
  auto first = [](engine::TouchPhase phase, Vec2 p) {
    Input::Writer::TouchEvent(0, phase, p);
    Input::Writer::PointerMoved(p);
    if (phase == engine::TouchPhase::Began) Input::Writer::MouseButton(0, true);
    if (phase == engine::TouchPhase::Ended) Input::Writer::MouseButton(0, false);
  };
  const float before = zoom->Zoom();
  first(engine::TouchPhase::Began, centre);
  Input::Writer::TouchEvent(1, engine::TouchPhase::Began, onB);
  Frames(1);
  for (int i = 1; i <= 6; ++i) {
    first(engine::TouchPhase::Moved, centre + Vec2{RadiusPixels() * 0.5f * static_cast<float>(i), 0.0f});
    Frames(1);
  }
  EXPECT_EQ(steerable->bStarts, 1);
  EXPECT_FLOAT_EQ(zoom->Zoom(), before) << "no pinch between the stick and B";
  first(engine::TouchPhase::Ended, centre);
  Input::Writer::TouchEvent(1, engine::TouchPhase::Ended, onB);
  Frames(1);
  EXPECT_EQ(steerable->bStops, 1);

  // Two fingers on the city pinch as before.
  const Vec2 middle{0.5f * 800.0f, 0.6f * 600.0f};
  first(engine::TouchPhase::Began, middle - Vec2{60.0f, 0.0f});
  Input::Writer::TouchEvent(1, engine::TouchPhase::Began, middle + Vec2{60.0f, 0.0f});
  Frames(1);
  first(engine::TouchPhase::Moved, middle - Vec2{90.0f, 0.0f});
  Input::Writer::TouchEvent(1, engine::TouchPhase::Moved, middle + Vec2{90.0f, 0.0f});
  Frames(1);
  EXPECT_LT(zoom->Zoom(), before) << "fingers apart zoom in";
  first(engine::TouchPhase::Ended, middle - Vec2{90.0f, 0.0f});
  Input::Writer::TouchEvent(1, engine::TouchPhase::Ended, middle + Vec2{90.0f, 0.0f});
  Frames(1);
}

}  // namespace
