/*
 * Checks how toggles in one group share a single "on": which of them change on a click or a call
 * from code, which listeners hear of it and in what order, and how the check mark follows. Clicks
 * go through the pointer, and each notification is recorded as a pair of toggle index and new
 * value.
 */
#include <utility>
#include <vector>

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestFixture.h"

using namespace engine;

namespace {

/// Three toggles in a group, side by side; every value change is recorded.
class ToggleTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas& canvas = MakeCanvas();
    group = &canvas.gameObject().AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      Image& box = MakeImage("Toggle" + std::to_string(i), canvas, {100, 100}, {-150.0f + 150.0f * i, 0});
      Image& mark = MakeImage("Mark", box, {50, 50});
      auto& t = box.gameObject().AddComponent<Toggle>();
      t.graphic = &mark;
      // The first toggle starts on. This is set silently and before the listener is added, so the
      // record starts empty.
      t.SetIsOnWithoutNotify(i == 0);
      t.SetGroup(group);
      t.onValueChanged.AddListener([this, i](bool on) { changes.emplace_back(i, on); });
      toggles.push_back(&t);
    }
  }
  // The centres lie at x = 250, 400 and 550: the screen's middle, 400, plus the offsets given in
  // SetUp. The press and the release each get a frame of their own.
  void Click(int i) {
    Down({250.0f + 150.0f * static_cast<float>(i), 300});
    Frames(1);
    Up();
    Frames(1);
  }
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<std::pair<int, bool>> changes;
};

TEST_F(ToggleTest, AClickSwitchesOneOnAndTheOthersOff) {
  Click(1);
  EXPECT_TRUE(toggles[1]->IsOn());
  EXPECT_FALSE(toggles[0]->IsOn());
  // The order matters too: the toggle that loses its place reports before the one that was
  // clicked.
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));

  changes.clear();
  Click(1);  // the one that is on stays on
  EXPECT_TRUE(toggles[1]->IsOn());
  EXPECT_TRUE(changes.empty());

  group->allowSwitchOff = true;
  Click(1);
  EXPECT_FALSE(toggles[1]->IsOn());
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{1, false}}));
}

TEST_F(ToggleTest, ValueChangesNotifyOnlyWhenAsked) {
  // The silent call also switches toggle 0 off through the group, and that change is silent as
  // well.
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(toggles[0]->IsOn());  // the group still keeps one on
  toggles[2]->SetIsOn(true);         // no change, no call
  EXPECT_TRUE(changes.empty());
  toggles[0]->SetIsOn(true);
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{2, false}, {0, true}}));

  changes.clear();
  // A toggle that is not interactable ignores the click, so toggle 0 keeps its place in the group.
  toggles[1]->interactable = false;
  Click(1);
  EXPECT_FALSE(toggles[1]->IsOn());
  EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleTest, TheCheckMarkShowsOnlyWhileOn) {
  // The mark is hidden by fading what is drawn, so the test reads the drawn alpha and not the
  // graphic's own colour.
  auto markAlpha = [&](int i) { return toggles[static_cast<size_t>(i)]->graphic->DrawColor().a; };
  EXPECT_EQ(markAlpha(0), 1.0f);
  EXPECT_EQ(markAlpha(1), 0.0f);
  Click(1);
  Frames(20);  // past the fade
  EXPECT_EQ(markAlpha(0), 0.0f);
  EXPECT_EQ(markAlpha(1), 1.0f);
}

}  // namespace
