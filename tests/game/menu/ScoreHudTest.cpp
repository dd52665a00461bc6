// The score counter on the play HUD as the game builds it, on a wide and an upright screen:
// it reads "Score: 0" and stays clear of every other control, the steering window included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/OneTimeSetup.h"
#include "game/ui/HudLayout.h"
#include "game/ui/UIFadeInBlackScreenController.h"
#include "game/ui/UIScoreTotal.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

// Loads the play scene once for each screen shape, waits for the black fade to clear, then tests
// the counter's screen rectangle against that of each other control. The screen sizes and the seed
// are static state shared with other tests, so they are set before each scene load and put back in
// TearDown. A control that cannot be found fails the test instead of being left out.
class ScoreHudTest : public SpineTest {
 protected:
  void TearDown() override {
    SpineTest::TearDown();
    OneTimeSetup::SetSeedOverride(std::nullopt);
    engine::Device::SetScreenSize(1920, 1080);
    engine::Canvas::SetScreenSize(1920, 1080);
  }
  // Stops at the first object with the name, so the result is null both when no object has it and
  // when that first one carries no RectTransform.
  engine::RectTransform* Rect(const std::string& name) {
    for (const auto& object : World().Objects())
      if (object && object->name == name) return object->GetComponent<engine::RectTransform>();
    return nullptr;
  }
};

// Half a unit of overlap is tolerated on either axis, so controls that merely share an edge pass:
// a strip 100 wide and 0.4 high does not count.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  const engine::UiRect both = a.Intersect(b);
  return both.Width() > 0.5f && both.Height() > 0.5f;
}

TEST_F(ScoreHudTest, TheCounterStaysClearOfEveryOtherControl) {
  RegisterContent();
  for (const engine::Vec2 screen : {engine::Vec2{1280.0f, 720.0f}, engine::Vec2{720.0f, 1280.0f}}) {
    SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
    engine::Device::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    engine::Canvas::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    OneTimeSetup::SetSeedOverride(1u);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("VezazIduv"));
    // The wait ends as soon as the controller is gone or its opacity reaches zero; the cap of 1200
    // frames keeps a stuck fade from hanging the run.
    for (int i = 0; i < 1200 && UIFadeInBlackScreenController::instance() &&
                    UIFadeInBlackScreenController::instance()->Opacity() > 0.0f;
         ++i)
      Frames(1);
    Frames(2);
    UIScoreTotal* total = UIScoreTotal::Instance();
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->gameObject().GetComponent<engine::Text>()->text, "Score: 0");
    engine::RectTransform* counter = Rect("ScoreCounter");
    ASSERT_NE(counter, nullptr);
    const engine::UiRect mine = counter->ScreenRect();
    EXPECT_GE(mine.min.x, 0.0f);
    EXPECT_LE(mine.max.y, screen.y);

    std::vector<engine::RectTransform*> others;
    for (const char* name : {"MenuButton", "RestartButton", "CarDamageToggle", "CarBlastsBacking", "SettingsButton"})
      others.push_back(Rect(name));
    const HudLayout* layout = World().FindObjectOfType<HudLayout>();
    ASSERT_NE(layout, nullptr);
    // Null entries are pushed as they are and caught by the assertion in the loop below.
    for (const auto& button : layout->_categoryButtons) others.push_back(button.Get());
    others.push_back(layout->_cornerCluster.Get());
    // The steering window at its open size (closed it is scaled to nothing).
    engine::RectTransform* steering = layout->_steeringWindow.Get();
    ASSERT_NE(steering, nullptr);
    steering->transform().SetLocalScale(engine::Vec3{1.0f});
    others.push_back(steering);
    for (engine::RectTransform* other : others) {
      ASSERT_NE(other, nullptr);
      EXPECT_FALSE(Overlap(mine, other->ScreenRect())) << other->gameObject().name;
    }
  }
}

}  // namespace
