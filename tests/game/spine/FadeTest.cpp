// The black screen: fade length in frames and newer fades replacing older ones.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIFadeInBlackScreenController.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

class FadeTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    engine::GameObject& root = World().CreateObject("BlackScreen");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    engine::GameObject& screen = World().CreateObject("FadeScreen", &root.transform());
    screen.AddComponent<engine::RectTransform>().Stretch();
    image = &screen.AddComponent<engine::Image>();
    image->color = engine::Color::Black().WithAlpha(0.0f);
    fader = &root.AddComponent<UIFadeInBlackScreenController>();
    fader->_fadeScreen = image;
  }
  UIFadeInBlackScreenController* fader = nullptr;
  engine::Image* image = nullptr;
};

// At the physics rate or faster a fade lasts its duration over the fixed step in frames; on
// slower frames it lasts about its duration in real time, a long frame moving it 0.1 s at most.
TEST_F(FadeTest, LastsDurationOverFixedStepFramesOrItsDurationOnSlowFrames) {
  struct Case {
    float fixedStep, duration, frameTime, timeScale;
    int frames;
  } cases[] = {
      {0.02f, 1.0f, 1.0f / 60.0f, 1.0f, 50},
      {0.02f, 1.0f, 1.0f / 50.0f, 1.0f, 50},
      {0.02f, 1.0f, 1.0f / 20.0f, 1.0f, 20},  // a slow renderer: 1 s, not 2.5 s
      {0.02f, 1.0f, 0.5f, 1.0f, 10},          // hitches: at most 0.1 s a frame
      {0.02f, 1.0f, 1.0f / 60.0f, 0.2f, 50},  // slow motion does not slow it
      {0.02f, 1.0f, 1.0f / 20.0f, 0.2f, 20},
      {0.01f, 0.5f, 1.0f / 60.0f, 1.0f, 30},
      {0.01f, 0.5f, 1.0f / 120.0f, 1.0f, 50},
      {0.02f, 0.3f, 1.0f / 60.0f, 1.0f, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fixedStep << " " << c.duration << " " << c.frameTime << " " << c.timeScale);
    engine::Time::SetFixedDeltaTime(c.fixedStep);
    engine::Time::SetTimeScale(c.timeScale);
    fader->_fadeDuration = c.duration;
    image->color.a = 0.0f;
    Frames(1, c.frameTime);  // the game runs at this rate when the fade is asked for
    int shown = 0;
    UIFadeInBlackScreenController::FadeInBlackScreen([&] { ++shown; });
    Frames(c.frames - 1, c.frameTime);
    EXPECT_EQ(shown, 0);
    EXPECT_GT(image->color.a, 0.9f);
    Frames(1, c.frameTime);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(image->color.r, 0.0f) << "only the opacity changes";
    Frames(5, c.frameTime);
    EXPECT_EQ(shown, 1) << "the action runs once";
  }
}

TEST_F(FadeTest, ANewerFadeReplacesTheOlderAndItsAction) {
  int sceneChange = 0, restart = 0;
  UIFadeInBlackScreenController::FadeInBlackScreen([&] { ++sceneChange; });
  Frames(20);
  const float halfway = image->color.a;
  UIFadeInBlackScreenController::FadeInBlackScreen([&] { ++restart; });
  Frames(60);
  EXPECT_EQ(sceneChange, 0);
  EXPECT_EQ(restart, 1);
  EXPECT_GT(halfway, 0.3f) << "the newer fade went on from where the older one was";

  UIFadeInBlackScreenController::FadeInBlackScreen([&] { ++sceneChange; });
  UIFadeInBlackScreenController::FadeOutBlackScreen();
  Frames(60);
  EXPECT_EQ(sceneChange, 0);
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_FALSE(image->raycastTarget) << "a clear screen lets the pointer through";
}

TEST_F(FadeTest, WithoutAFaderTheActionRunsAtOnce) {
  World().Clear(false);
  int shown = 0;
  UIFadeInBlackScreenController::FadeInBlackScreen([&] { ++shown; });
  EXPECT_EQ(shown, 1);
}

// The menu scene lifts its black screen 0.3 s after it starts.
TEST_F(FadeTest, TheMainMenuFadesTheBlackScreenAwayAfterAThirdOfASecond) {
  image->color.a = 1.0f;
  auto& menu = World().CreateObject("UIMainMenu").AddComponent<UIMainMenu>();
  EXPECT_EQ(UIMainMenu::instance.Get(), &menu);
  Frames(17);  // 0.28 s
  EXPECT_EQ(image->color.a, 1.0f);
  Frames(3);
  EXPECT_LT(image->color.a, 1.0f);
  EXPECT_GT(image->color.a, 0.9f);
  Frames(60);
  EXPECT_EQ(image->color.a, 0.0f);
}

}  // namespace
