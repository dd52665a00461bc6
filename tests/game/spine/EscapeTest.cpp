// The Back key: closing the window opened last, and leaving the play scene.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/framework/SceneManagement/UIButtonScene.h"
#include "game/ui/CloseBtnOnEscape.h"
#include "game/ui/EscapeToExitMenuOrGame.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

// Opens small windows, taps Escape and checks which of them closed or whether the menu button was
// pressed. A window closes through its own close button's click, so the key, the button and the
// window are tested as one chain. The order in which windows were switched on decides which goes
// first, and an open window keeps the key from leaving the play scene.
class EscapeTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    World().SetName("");
  }
  /// A window whose close button switches it off.
  engine::GameObject& Window(const std::string& name, bool open = true) {
    engine::GameObject& window = World().CreateObject(name);
    // Switched off while it is built, so the close button counts as opened only when the window is
    // switched on at the end.
    window.SetActive(false);
    engine::GameObject& close = World().CreateObject(name + "Close", &window.transform());
    auto& button = close.AddComponent<engine::Button>();
    // The listener holds a checked reference, so a click after the window is destroyed does
    // nothing.
    engine::Ref<engine::GameObject> w(window);
    button.onClick.AddListener([w] {
      if (w) w->SetActive(false);
    });
    close.AddComponent<CloseBtnOnEscape>();
    window.SetActive(open);
    return window;
  }
};

TEST_F(EscapeTest, ClosesTheWindowOpenedLastOnePerPress) {
  // The later window's object comes first, so it also takes its frame step first.
  engine::GameObject& later = Window("Later", false);
  // Made second but opened first, so closing by order of creation or of frame steps would pick the
  // wrong window.
  engine::GameObject& earlier = Window("Earlier");
  later.SetActive(true);
  TapKey("escape");
  EXPECT_FALSE(later.ActiveSelf());
  EXPECT_TRUE(earlier.ActiveSelf()) << "one press closes one window";
  TapKey("escape");
  EXPECT_FALSE(earlier.ActiveSelf());
  EXPECT_FALSE(CloseBtnOnEscape::HasCloseBtns());
}

TEST_F(EscapeTest, AWindowStillScalingIsNotClosed) {
  engine::GameObject& first = Window("First");
  engine::GameObject& growing = Window("Growing");
  engine::Transform& close = *growing.transform().Children()[0];
  // A scale of 0.6 on the close button stands for a window halfway through its opening.
  close.SetLocalScale({0.6f, 0.6f, 1.0f});
  TapKey("escape");
  EXPECT_TRUE(growing.ActiveSelf());
  EXPECT_TRUE(first.ActiveSelf()) << "the key is not passed to the window below";
  close.SetLocalScale({1.0f, 1.0f, 1.0f});
  TapKey("escape");
  EXPECT_FALSE(growing.ActiveSelf());
  EXPECT_TRUE(first.ActiveSelf());
}

TEST_F(EscapeTest, LeavesThePlaySceneOnlyWithNoWindowOpen) {
  struct Case {
    const char* scene;
    bool windowOpen;
    int backToMenu;
  } cases[] = {{"VezazIduv", false, 1}, {"Menu", false, 0}, {"VezazIduv", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << " " << c.windowOpen);
    // Removes the objects of the case before, whose escape handler and windows would otherwise
    // answer this key press too.
    World().Clear(false);
    World().SetName(c.scene);
    World().CreateObject("Escape").AddComponent<EscapeToExitMenuOrGame>();
    engine::GameObject& back = World().CreateObject("MenuButton");
    back.AddComponent<engine::Button>();
    back.AddComponent<Orvane::SceneManagement::UIButtonScene>().sceneName = Orvane::SceneManagement::SceneName::Menu;
    engine::GameObject* window = c.windowOpen ? &Window("Settings") : nullptr;
    int pressed = 0;
    // Only presses that lead to the menu are counted, so 1 means that the key pressed the button
    // exactly once.
    auto token = Orvane::SceneManagement::UIButtonScene::onButtonPressedE.Subscribe(
        [&](Orvane::SceneManagement::SceneName name) { pressed += name == Orvane::SceneManagement::SceneName::Menu; });
    TapKey("escape");
    EXPECT_EQ(pressed, c.backToMenu);
    if (window) {
      EXPECT_FALSE(window->ActiveSelf()) << "the press closed the window instead";
    }
  }
}

}  // namespace
