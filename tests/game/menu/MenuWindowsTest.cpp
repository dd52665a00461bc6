// The menu's windows on the screen shapes players use: an open window is on top of every
// menu button it overlaps (a press there lands on the window), and its own close button
// stays reachable.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiModule.h"
#include "game/ui/UIFadeInBlackScreenController.h"
#include "tests/game/menu/MenuSceneFixture.h"

namespace {

// Builds the menu once per screen shape and, in each, opens three windows in turn with their own
// buttons. Where an open window overlaps another active control, a UI raycast goes to the middle
// of the shared area, so the verdict comes from what a press would hit. Each window is closed
// before the next one opens, as one left open could cover the next opener.
class MenuWindowsTest : public MenuSceneTest {
 protected:
  /// True when a press at `at` lands on `inside` or on something within it.
  static bool LandsIn(engine::Vec2 at, const engine::GameObject& inside) {
    const engine::RaycastResult hit = engine::EventSystem::Raycast(at);
    const engine::GameObject* h = hit.gameObject.Get();
    return h && h->transform().IsChildOf(inside.transform());
  }
};

TEST_F(MenuWindowsTest, AnOpenWindowCoversTheMenuButtonsAndKeepsItsCloseButton) {
  struct Case {
    const char* opener;
    const char* window;
  };
  const Case cases[] = {{"StatisticsButton", "StatisticsWindow"},
                        {"AchievementsButton", "AchievementsWindow"},
                        {"LinksButton", "LinksWindow"}};
  const int shapes[][2] = {{1280, 720}, {720, 1280}, {1440, 1080}};
  // Overlaps tested over all shapes. With none, the expectation inside the loop would never run
  // and the test would prove nothing.
  int covered = 0;
  for (const auto& shape : shapes) {
    Menu(shape[0], shape[1]);
    // A fatal assertion inside a helper leaves only that helper, so the test has to stop itself
    // here.
    if (HasFatalFailure()) return;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(shape[0]) + "x" + std::to_string(shape[1]) + " " + c.window);
      Press(c.opener);
      engine::GameObject* window = World().Find(c.window);
      ASSERT_NE(window, nullptr);
      const engine::UiRect area = window->GetComponent<engine::RectTransform>()->ScreenRect();
      // Finding the object does not show that it opened; its width does.
      ASSERT_GT(area.Width(), 100.0f) << "open";
      for (auto* control : World().FindObjectsOfType<engine::Selectable>()) {
        if (!control->IsActiveAndEnabled() || control->transform().IsChildOf(window->transform())) continue;
        const auto* rect = control->gameObject().GetComponent<engine::RectTransform>();
        const engine::UiRect both = rect->ScreenRect().Intersect(area);
        // Rectangles that barely touch are passed over: a shared strip 0.5 wide and 40 high has no
        // middle worth pressing.
        if (both.Width() <= 1.0f || both.Height() <= 1.0f) continue;
        ++covered;
        EXPECT_TRUE(LandsIn(both.Center(), *window)) << control->gameObject().name << " is drawn over the window";
      }
      engine::GameObject* close = World().Find(std::string(c.window) + "Close");
      ASSERT_NE(close, nullptr);
      EXPECT_TRUE(LandsIn(close->GetComponent<engine::RectTransform>()->ScreenRect().Center(), *close)) << "its close button";
      Press(std::string(c.window) + "Close");
      // The ray must now reach the opener itself, which fails if the closed window still takes
      // presses there.
      EXPECT_TRUE(LandsIn(World().Find(c.opener)->GetComponent<engine::RectTransform>()->ScreenRect().Center(),
                          *World().Find(c.opener)))
          << "closed, its button is reachable again";
    }
  }
  EXPECT_GT(covered, 0) << "some window meets some menu button";
}

}  // namespace
