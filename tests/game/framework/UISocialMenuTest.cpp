// The social panels: one open at a time, a request during a movement kept until the panel
// at rest, the same panel asked again closes it; the platform switch of the social buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/Tween/ScaleTween.h"
#include "game/framework/Tween/UISocialMenu.h"
#include "game/framework/UI/UISocial.h"
#include "tests/game/GameTestFixture.h"

namespace {

using Orvane::Tween::ScaleTween;
using Orvane::Tween::UISocialMenu;

class UISocialMenuTest : public GameTest {
 protected:
  ScaleTween& Panel(const std::string& name) {
    engine::GameObject& go = World().CreateObject(name);
    go.AddComponent<engine::RectTransform>();
    engine::GameObject& element = World().CreateObject(name + "Element", &go.transform());
    auto& contents = go.AddComponent<ScaleTween>();
    contents.objectsToTween.emplace_back(&element.AddComponent<engine::RectTransform>());
    element.SetActive(false);
    return contents;
  }
};

TEST_F(UISocialMenuTest, OnePanelAtATimeAndLateRequestsWait) {
  ScaleTween& a = Panel("A");
  ScaleTween& b = Panel("B");
  auto& menu = World().CreateObject("Social").AddComponent<UISocialMenu>();
  Frames(1);

  menu.ShowSocialMenu(&a);
  EXPECT_EQ(a.currentState, Orvane::Tween::CurrentState::Expand);
  menu.ShowSocialMenu(&b);  // A still pops in
  EXPECT_EQ(b.currentState, Orvane::Tween::CurrentState::Idle);
  EXPECT_FALSE(b.CheckOpen());
  Frames(30);  // half a second: A is open, then B's waiting request closes A and opens B
  EXPECT_FALSE(a.CheckOpen());
  EXPECT_TRUE(b.CheckOpen());
  EXPECT_EQ(menu._currentTween.Get(), &b);
  EXPECT_EQ(menu._nextTween.Get(), nullptr);
  Frames(30);
  EXPECT_TRUE(a.CheckIdle() && b.CheckIdle());

  menu.ShowSocialMenu(&b);  // the open panel again: it closes and nothing opens
  Frames(30);
  EXPECT_FALSE(a.CheckOpen());
  EXPECT_FALSE(b.CheckOpen());
}

TEST_F(UISocialMenuTest, APresetPanelOpensBeforeTheFirstFrame) {
  ScaleTween& a = Panel("A");
  auto& menu = World().CreateObject("Social").AddComponent<UISocialMenu>();
  menu._currentTween = &a;
  Frames(30);
  EXPECT_TRUE(a.CheckOpen());
  EXPECT_TRUE(a.CheckIdle());
}

TEST_F(UISocialMenuTest, TheSocialButtonsOfThisPlatformShow) {
  engine::GameObject& ours = World().CreateObject("Ours");
  engine::GameObject& other = World().CreateObject("Other");
  ours.SetActive(false);
  engine::GameObject& go = World().CreateObject("Social");
  go.SetActive(false);
  auto& social = go.AddComponent<Orvane::UI::UISocial>();
  social.socialAndroid = &ours;
  social.socialiOS = &other;
  go.SetActive(true);
  EXPECT_TRUE(ours.ActiveSelf());
  EXPECT_FALSE(other.ActiveSelf());
}

}  // namespace
