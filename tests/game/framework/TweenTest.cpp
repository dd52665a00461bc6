// The framework's tweens and toggles: staggered pop-in and joint pop-out, a window that
// grows before its contents pop, requests during a movement, slow motion, toggle colours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/framework/Tween/ScaleTween.h"
#include "game/framework/Tween/WindowTween.h"
#include "game/core/RecordingAdvertising.h"
#include "game/framework/SceneManagement/SceneController.h"
#include "game/framework/UI/UIButtonTriggerTween.h"
#include "game/framework/UI/UIToggle.h"
#include "game/framework/UI/UIToggleCanvasGroup.h"
#include "game/framework/UI/UIToggleSlowMo.h"
#include "tests/game/GameTestFixture.h"

namespace {

using Orvane::Tween::ScaleTween;
using Orvane::Tween::WindowTween;
// Length of a frame in seconds. The window test counts on it, as a growth of 0.2 s is exactly four
// frames.
constexpr float Dt = 0.05f;

// Builds a window and its contents in code, then drives the tweens frame by frame with a chosen
// frame length. elements and scale point at objects the world holds, so a test that clears the
// world must also clear elements before it calls Window again. The time scale, the active scene
// and the advertising object are global and live outside the world, so clearing the world is not
// what resets them.
class TweenTest : public GameTest {
 protected:
  /// A window of `n` buttons; the contents pop over `length` seconds.
  WindowTween& Window(int n, float length, engine::Vec2 closed, engine::Vec2 open) {
    engine::GameObject& go = World().CreateObject("Window");
    go.AddComponent<engine::RectTransform>().sizeDelta = closed;
    for (int i = 0; i < n; ++i) {
      engine::GameObject& e = World().CreateObject("Element" + std::to_string(i), &go.transform());
      e.AddComponent<engine::RectTransform>();
      e.AddComponent<engine::Image>();
      e.AddComponent<engine::Button>();
      elements.push_back(e.GetComponent<engine::RectTransform>());
    }
    auto& contents = go.AddComponent<ScaleTween>();
    contents.length = length;
    // The whole of elements is handed over, not only the buttons made by this call, so entries
    // left from an earlier window would join this tween.
    for (auto* e : elements) contents.objectsToTween.emplace_back(e);
    scale = &contents;
    auto& window = go.AddComponent<WindowTween>();
    window.rectSize = open;
    return window;
  }
  float ScaleOf(int i) const { return elements[static_cast<size_t>(i)]->transform().LocalScale().x; }

  std::vector<engine::RectTransform*> elements;
  ScaleTween* scale = nullptr;
};

struct StaggerCase {
  float timeScale;
};

// Four elements over 2 s start at 0, 0.5, 1 and 1.5 s, at any time scale; they close together.
TEST_F(TweenTest, ElementsPopInOneAfterAnotherAndOutTogether) {
  // The same start times are expected at 0.2, which holds only if the stagger runs on unscaled
  // time.
  for (const StaggerCase c : {StaggerCase{1.0f}, StaggerCase{0.2f}}) {
    SCOPED_TRACE(c.timeScale);
    World().Clear(false);
    elements.clear();
    Window(4, 2.0f, {0, 0}, {0, 0});
    constexpr float Step = 1.0f / 16.0f;  // exact in binary: the stagger clock adds up exactly
    Frames(1, Step);
    engine::Time::SetTimeScale(c.timeScale);
    scale->TriggerTransition(false);
    std::vector<float> started(4, -1.0f);
    // 60 frames of 1/16 s are 3.75 s, more than the 2 s the staggered starts are spread over; the
    // loop ends early once the group is idle.
    for (int f = 1; f <= 60 && !scale->CheckIdle(); ++f) {
      Frames(1, Step);
      // An element first seen above zero after frame f began at that frame's start, so f - 1 is
      // counted: element 1 appears in frame 9, and 8/16 is 0.5 s. One that never appears keeps -1
      // and fails the check below.
      for (int i = 0; i < 4; ++i)
        if (started[i] < 0.0f && ScaleOf(i) > 0.0f) started[i] = static_cast<float>(f - 1) * Step;
    }
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(started[i], 0.5f * i, 1e-3f) << "element " << i;
    EXPECT_TRUE(scale->CheckOpen());
    EXPECT_TRUE(elements[0]->gameObject().GetComponent<engine::Button>()->interactable);

    scale->TriggerTransition(true);
    EXPECT_FALSE(elements[0]->gameObject().GetComponent<engine::Button>()->interactable) << "not pressable while it goes";
    // Three frames are 0.1875 s, the first multiple of the step past 1/6 s; two would be 0.125 s.
    Frames(3, Step);  // 1/6 s to pop out
    EXPECT_TRUE(scale->CheckIdle());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(elements[i]->gameObject().ActiveSelf()) << "element " << i << " closed with the rest";
    engine::Time::SetTimeScale(1.0f);
  }
}

// openAfter is what CheckOpen reports straight after the request, before a frame has run.
struct RequestCase {
  bool startOpen;
  bool close;
  bool openAfter;
};

// close=true on a closed group does nothing; close=false toggles; both ignored while it moves.
TEST_F(TweenTest, RequestsOnAGroupAtRestAndDuringAMove) {
  for (const RequestCase c : {RequestCase{false, true, false}, RequestCase{false, false, true}, RequestCase{true, false, false},
                              RequestCase{true, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.startOpen << c.close);
    World().Clear(false);
    elements.clear();
    Window(2, 0.0f, {0, 0}, {0, 0});
    Frames(1, Dt);
    if (c.startOpen) {
      scale->TriggerTransition(false);
      Frames(10, Dt);
    }
    scale->TriggerTransition(c.close);
    EXPECT_EQ(scale->CheckOpen(), c.openAfter);
    scale->TriggerTransition(false);  // during the move, or a second one at rest
    Frames(10, Dt);
    // Only a close request on a closed group starts no move. There openAfter is false and the
    // second request, coming at rest, opens the group, so the opposite is expected. In the other
    // three cases the second request meets a move and is dropped.
    const bool moved = c.startOpen || !c.close;
    EXPECT_EQ(scale->CheckOpen(), moved ? c.openAfter : !c.openAfter) << "a request during a move is ignored";
  }
}

// A window of (1500, 1000) at 7500 a second is full size in 0.2 s, and only then do its
// contents pop in; it closes contents first, then the rectangle. Slow motion changes nothing.
TEST_F(TweenTest, AWindowGrowsThenPopsItsContentsAndClosesInReverse) {
  for (float timeScale : {1.0f, 0.2f}) {
    SCOPED_TRACE(timeScale);
    World().Clear(false);
    elements.clear();
    WindowTween& window = Window(3, 0.0f, {0, 0}, {1500, 1000});
    auto* rect = window.gameObject().GetComponent<engine::RectTransform>();
    Frames(1, Dt);
    engine::Time::SetTimeScale(timeScale);
    window.TriggerTransition(false);
    // Three frames are 0.15 s, short of the 0.2 s needed; the fourth brings the rectangle to full
    // size.
    Frames(3, Dt);
    EXPECT_LT(rect->sizeDelta.x, 1500.0f);
    EXPECT_FLOAT_EQ(ScaleOf(0), 0.0f) << "contents wait for the window";
    Frames(1, Dt);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 1500.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 1000.0f);
    EXPECT_FALSE(window.CheckIdle()) << "busy while the contents pop";
    Frames(4, Dt);
    EXPECT_GT(ScaleOf(2), 0.99f);
    EXPECT_TRUE(window.CheckIdle());

    window.TriggerTransition(true);
    // 0.1 s is less than the 1/6 s the contents take to pop out. The eight frames after it cover
    // the rest of that and the shrinking of the rectangle.
    Frames(2, Dt);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 1000.0f) << "the rectangle waits for the contents";
    Frames(8, Dt);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 0.0f);
    EXPECT_TRUE(window.CheckIdle());
    EXPECT_FALSE(window.CheckOpen());
    engine::Time::SetTimeScale(1.0f);
  }
}

TEST_F(TweenTest, ATriggerButtonOpensAndItsExitFormOnlyCloses) {
  WindowTween& window = Window(1, 0.0f, {0, 0}, {100, 100});
  engine::GameObject& b = World().CreateObject("Open");
  b.AddComponent<engine::RectTransform>();
  auto& button = b.AddComponent<engine::Button>();
  auto& trigger = b.AddComponent<Orvane::UI::UIButtonTriggerTween>();
  trigger.windowTween = &window;
  int presses = 0;
  auto sub = Orvane::UI::UIButton::onUIButtonPressedE.Subscribe([&] { ++presses; });
  button.onClick.Invoke();
  Frames(20, Dt);
  EXPECT_TRUE(window.CheckOpen());
  EXPECT_EQ(presses, 1) << "the class-wide press event";
  trigger.exitTween = true;
  button.onClick.Invoke();
  Frames(20, Dt);
  EXPECT_FALSE(window.CheckOpen());
}

// requests is the exact list of calls expected, in order; an empty list means the adverts are not
// asked for anything.
struct BannerCase {
  bool hideOnOpen, showOnClose;
  Orvane::SceneManagement::SceneName scene;
  std::vector<std::string> requests;
};

// A tween button asks the adverts to hide their banner when it opens a panel and, in the play
// scene only, to show it again when it closes one.
TEST_F(TweenTest, ATriggerButtonHidesAndShowsTheBanner) {
  using Orvane::SceneManagement::SceneController;
  using Orvane::SceneManagement::SceneName;
  const BannerCase cases[] = {
      {true, false, SceneName::Game, {"HideBanner"}},
      {false, true, SceneName::Game, {"ShowBanner"}},
      {false, true, SceneName::Menu, {}},
      {false, false, SceneName::Game, {}},
  };
  for (const BannerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hideOnOpen << c.showOnClose << static_cast<int>(c.scene));
    // A new recorder for each case starts with no requests. The test keeps its own shared pointer
    // so it can read the list after handing the recorder over.
    auto ads = std::make_shared<RecordingAdvertising>();
    Advertising::SetActive(ads);
    SceneController::ActiveScene = c.scene;
    engine::GameObject& b = World().CreateObject("Trigger");
    b.AddComponent<engine::RectTransform>();
    auto& button = b.AddComponent<engine::Button>();
    auto& trigger = b.AddComponent<Orvane::UI::UIButtonTriggerTween>();
    // windowTween stays unset, so the flags and the scene are all that vary between cases.
    trigger.hideBannerOnOpen = c.hideOnOpen;
    trigger.displayBannerOnClose = c.showOnClose;
    button.onClick.Invoke();
    EXPECT_EQ(ads->requests, c.requests);
  }
  // Both settings are global and would otherwise carry over into later tests.
  Advertising::SetActive(nullptr);
  SceneController::ActiveScene = SceneName::Menu;
}

struct ToggleCase {
  bool on;
  float alpha;
  float timeScale;
};

TEST_F(TweenTest, TogglesColourThemselvesShowTheirGroupAndSlowTime) {
  for (const ToggleCase c : {ToggleCase{true, 1.0f, 0.2f}, ToggleCase{false, 0.0f, 1.0f}}) {
    SCOPED_TRACE(c.on);
    World().Clear(false);
    engine::GameObject& tab = World().CreateObject("Tab");
    tab.AddComponent<engine::RectTransform>();
    tab.AddComponent<engine::Image>();
    auto& toggle = tab.AddComponent<engine::Toggle>();
    // Each toggle starts in the opposite state, set without notifying, so that SetIsOn below is a
    // real change and its listeners run.
    toggle.SetIsOnWithoutNotify(!c.on);
    auto& canvasGroup = World().CreateObject("Page").AddComponent<engine::CanvasGroup>();
    auto& title = World().CreateObject("Title").AddComponent<engine::Text>();
    auto& ui = tab.AddComponent<Orvane::UI::UIToggleCanvasGroup>();
    ui.group = &canvasGroup;
    ui.titleText = &title;
    ui.titleAppendText = "Nuke";
    engine::GameObject& slow = World().CreateObject("Slow");
    slow.AddComponent<engine::Image>();
    auto& slowToggle = slow.AddComponent<engine::Toggle>();
    slowToggle.SetIsOnWithoutNotify(!c.on);
    auto& slowUi = slow.AddComponent<Orvane::UI::UIToggleSlowMo>();
    Frames(1, Dt);
    // No frame runs between these calls and the checks, so the colour, the group and the time
    // scale must change within SetIsOn itself.
    toggle.SetIsOn(c.on);
    slowToggle.SetIsOn(c.on);
    EXPECT_EQ(tab.GetComponent<engine::Image>()->color, c.on ? Orvane::UI::UIToggle::selectedColor : Orvane::UI::UIToggle::unselectedColor);
    EXPECT_FLOAT_EQ(canvasGroup.alpha, c.alpha);
    EXPECT_EQ(canvasGroup.blocksRaycasts, c.on);
    if (c.on) { EXPECT_EQ(title.text, "Zezizerirud - Nuke"); }
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.timeScale);
    // The test never assigns image, so the component must have found it by itself.
    EXPECT_NE(slowUi.image.Get(), nullptr);
  }
}

}  // namespace
