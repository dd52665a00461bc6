// The game's scenes in order: start-up, menu, play scene and back, behind the fades.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/base/RunStats.h"
#include "engine/ui/UiModule.h"
#include "game/core/OneTimeSetup.h"
#include "game/framework/SceneManagement/SceneController.h"
#include "game/framework/UI/UIButton.h"
#include "game/framework/UI/UIButtonExit.h"
#include "game/ui/UIFadeInBlackScreenController.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

using Orvane::SceneManagement::SceneController;
using Orvane::SceneManagement::SceneName;

// Runs the real scenes with registered content and moves time on by frames, so the checks depend
// on how many frames pass after a load or a press.
class SceneFlowTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    RegisterContent();
    OneTimeSetup::SetSeedOverride(1u);  // the play scene would seed from the clock
  }
  void TearDown() override {
    SpineTest::TearDown();
    // The seed override is static and outlives the fixture, so it is removed here for later tests.
    OneTimeSetup::SetSeedOverride(std::nullopt);
  }
  static const std::string& Active() { return engine::SceneManager::ActiveSceneName(); }
  /// Taps the named control as the script command does (press, then release a frame later).
  void Press(const std::string& name) {
    // A failed ASSERT leaves this helper but not the calling test, which carries on to its own
    // checks.
    ASSERT_EQ(engine::UiModule::Press(name), "");
    Frames(2);
  }
  /// The play scene's city builds behind the black screen; controls wait until it lifts.
  void UntilTheBlackScreenLifts() {
    // The loop ends when the screen is clear, when there is no controller, or after 1200 frames,
    // so a screen that never lifts fails a test instead of hanging it.
    for (int i = 0; i < 1200 && UIFadeInBlackScreenController::instance() &&
                    UIFadeInBlackScreenController::instance()->Opacity() > 0.0f;
         ++i)
      Frames(1);
    Frames(2);
  }
};

TEST_F(SceneFlowTest, BootMenuPlayAndBack) {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
  Frames(60);
  EXPECT_EQ(Active(), "Boot");
  Frames(2);
  EXPECT_EQ(Active(), "Menu") << "one second after the start-up scene started";
  EXPECT_EQ(SceneController::ActiveScene, SceneName::Menu);

  UntilTheBlackScreenLifts();  // the title screen's city stands up behind it
  // The helper can also return because its frames ran out, so this confirms that the screen did
  // clear.
  EXPECT_EQ(UIFadeInBlackScreenController::instance()->Opacity(), 0.0f);
  int clicks = 0;
  auto token = Orvane::UI::UIButton::onUIButtonPressedE.Subscribe([&] { ++clicks; });
  // The recorder may already hold clicks, so the check compares against this count and not against
  // zero.
  const int heard = engine::AudioRecorder::CountOf("buttonClick");
  Press("PlayButton");
  EXPECT_EQ(clicks, 1);
  Frames(1);
  EXPECT_EQ(engine::AudioRecorder::CountOf("buttonClick"), heard + 1) << "the menu's buttons click";
  // Press ran 2 frames and the check above 1, so the menu is still active 51 frames after the
  // press; 3 more bring the load.
  Frames(48);
  EXPECT_EQ(Active(), "Menu") << "the load waits for the black screen";
  Frames(3);
  EXPECT_EQ(Active(), "VezazIduv");
  EXPECT_EQ(SceneController::ActiveScene, SceneName::Game);
  ASSERT_TRUE(Game::Instance);
  // Calling front on an empty vector is undefined, so the test stops here if nothing was
  // requested.
  ASSERT_FALSE(advertising->requests.empty());
  EXPECT_EQ(advertising->requests.front(), "StartDelayedInterstitial");

  UntilTheBlackScreenLifts();
  Press("MenuButton");
  Frames(51);
  EXPECT_EQ(Active(), "Menu");
  // The menu has now loaded twice in this run, yet one controller of each kind remains.
  EXPECT_EQ(engine::FindObjectsOfType<SceneController>().size(), 1u) << "the menu does not bring a second controller";
  EXPECT_EQ(engine::FindObjectsOfType<UIFadeInBlackScreenController>().size(), 1u);
  EXPECT_EQ(advertising->requests.back(), "HideBanner");
}

TEST_F(SceneFlowTest, PlaySceneStartedDirectlyHasItsControllersAndRestarts) {
  // Neither the start-up scene nor the menu has run, so the controllers must come with the play
  // scene itself.
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("VezazIduv"));
  UntilTheBlackScreenLifts();
  EXPECT_EQ(SceneController::ActiveScene, SceneName::Game);
  ASSERT_TRUE(Game::Instance);
  // A restart loads a scene of the same name, so the name alone cannot show it happened. The
  // counter can, compared with its value before the press.
  const double builds = engine::RunStats::Get("play_scene_starts");
  Press("RestartButton");
  Frames(51);
  EXPECT_EQ(Active(), "VezazIduv");
  EXPECT_EQ(engine::RunStats::Get("play_scene_starts"), builds + 1);
  EXPECT_EQ(engine::FindObjectsOfType<SceneController>().size(), 1u);
}

TEST_F(SceneFlowTest, QuitButtonAsksTheHostToQuit) {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Menu"));
  UntilTheBlackScreenLifts();
  Press("QuitButton");
  // The fixture clears the request before every test, so a true value here comes from this press.
  EXPECT_TRUE(engine::Application::QuitRequested());
}

}  // namespace
