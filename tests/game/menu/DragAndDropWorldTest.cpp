// A drag from a weapon button scrolls the menu panel while it stays over the interface
// and lets the panel go once it crosses into the world.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/Menu.h"
#include "game/ui/UIDragAndDropWorld.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec2;

struct DragCase {
  const char* name;
  Vec2 to;              // where the drag goes, screen pixels
  bool panelMoves;      // the panel follows the drag
  bool stillDragging;   // the scroll view still holds the drag at the end
};

class DragAndDropWorldTest : public WeaponTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragAndDropWorldTest, ThePanelScrollsUntilTheDragLeavesTheInterface) {
  const DragCase& c = GetParam();
  InputProcess& input = CameraWithInput();
  engine::GameObject& canvasObject = World().CreateObject("Canvas");
  canvasObject.AddComponent<engine::RectTransform>();
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  input._canvas = &canvas;
  auto& menu = World().CreateObject("Menu", &canvasObject.transform()).AddComponent<Menu>();
  // A panel along the bottom: a 600 x 160 view onto a 2000-wide strip of buttons.
  engine::GameObject& panel = World().CreateObject("WeaponPanel", &canvasObject.transform());
  auto& panelRect = panel.AddComponent<engine::RectTransform>();
  panelRect.anchorMin = panelRect.anchorMax = Vec2{0.0f};
  panelRect.sizeDelta = {600.0f, 160.0f};
  panelRect.anchoredPosition = {400.0f, 80.0f};
  panel.AddComponent<engine::Image>();
  auto& scroll = panel.AddComponent<engine::ScrollRect>();
  scroll.vertical = false;
  scroll.inertia = false;
  engine::GameObject& strip = World().CreateObject("Strip", &panel.transform());
  auto* content = &strip.AddComponent<engine::RectTransform>();
  content->anchorMin = content->anchorMax = content->pivot = Vec2{0.0f, 0.5f};
  content->sizeDelta = {2000.0f, 160.0f};
  scroll.content = content;
  engine::GameObject& button = World().CreateObject("Bomb", &strip.transform());
  auto& buttonRect = button.AddComponent<engine::RectTransform>();
  buttonRect.anchorMin = buttonRect.anchorMax = Vec2{0.0f, 0.5f};
  buttonRect.sizeDelta = {150.0f, 150.0f};
  buttonRect.anchoredPosition = {400.0f, 0.0f};
  button.AddComponent<engine::Image>();
  auto& drag = button.AddComponent<UIDragAndDropWorld>();
  drag._inputProcess = &input;
  drag._menu = &menu;
  drag._menuPanel = &panel;
  Frames(1);

  const float start = content->anchoredPosition.x;
  Press({500.0f, 80.0f});
  PointerTo({480.0f, 80.0f});
  PointerTo({460.0f, 80.0f});
  ASSERT_TRUE(scroll.IsDragging());
  const float scrolled = content->anchoredPosition.x;
  EXPECT_LT(scrolled, start - 10.0f);
  PointerTo(c.to);
  PointerTo(c.to + Vec2{-10.0f, 0.0f});
  EXPECT_EQ(content->anchoredPosition.x < scrolled - 10.0f, c.panelMoves);
  EXPECT_EQ(scroll.IsDragging(), c.stillDragging);
  Release(c.to);
}

INSTANTIATE_TEST_SUITE_P(Ways, DragAndDropWorldTest,
                         ::testing::Values(DragCase{"AlongThePanel", {380.0f, 90.0f}, true, true},
                                           DragCase{"UpIntoTheWorld", {380.0f, 400.0f}, false, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
