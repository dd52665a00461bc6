/*
 * Drives a scroll view with a simulated pointer and reads back where its content ends up: gliding
 * on after a release, springing back from past its end, following a normalized position, and
 * staying put once a drag is ended early. Positions are the content's anchored y, which is 0 with
 * the list's top at the view's top and grows as the list moves up. Gestures alternate pointer
 * calls with frames, so each move is seen on its own.
 */
#include <cmath>
#include <vector>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestFixture.h"

using namespace engine;

namespace {

/// A 400 x 400 view port in the middle of the screen onto a list 2000 units tall,
/// its top at the view's top.
class ScrollRectTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas& canvas = MakeCanvas();
    Image& view = MakeImage("View", canvas, {400, 400});
    view.gameObject().AddComponent<RectMask2D>();
    Image& list = MakeImage("Content", view, {0, 2000});
    content = list.rectTransform();
    // Anchored across the view's top edge, the list takes the view's width, and the 0 in its size
    // means no extra width. With the pivot on its own top edge, anchoredPosition.y is the distance
    // scrolled.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    scroll = &view.gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    Frames(1);
  }
  /// Presses in the middle, moves `step` pixels a frame for `frames` frames, releases.
  void Fling(float step, int frames) {
    Down({400, 300});
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      PointerTo({400, 300 + step * static_cast<float>(i)});
      Frames(1);
    }
    Up();
    Frames(1);
  }
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ContentGlidesOnAfterAFlingAndSlowsDown) {
  Fling(30.0f, 4);
  ASSERT_GT(scroll->Velocity().y, 0.0f);
  std::vector<float> steps;
  std::vector<float> speeds;
  // Read after the release frame, so every step below is movement without the pointer.
  float last = content->anchoredPosition.y;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    steps.push_back(content->anchoredPosition.y - last);
    speeds.push_back(scroll->Velocity().y);
    last = content->anchoredPosition.y;
  }
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_GT(steps[i], 0.0f) << "frame " << i;
    if (i > 0) {
      EXPECT_LT(steps[i], steps[i - 1]) << "frame " << i;
      EXPECT_LT(speeds[i], speeds[i - 1]) << "frame " << i;
    }
  }

  scroll->StopMovement();
  const float stopped = content->anchoredPosition.y;
  Frames(10);
  EXPECT_EQ(content->anchoredPosition.y, stopped);
  EXPECT_EQ(scroll->Velocity(), Vec2{0.0f});
}

TEST_F(ScrollRectTest, ContentPulledPastItsEndSpringsBack) {
  // Without inertia the release speed carries nothing on, which leaves the content's return to the
  // spring alone.
  scroll->inertia = false;
  Fling(-40.0f, 3);  // pulls the list's top down into the view
  EXPECT_LT(content->anchoredPosition.y, -5.0f);
  EXPECT_GT(content->anchoredPosition.y, -80.0f);  // stretched, but less than the pointer moved
  Frames(90);
  EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0.0f);
  // The list can travel 2000 - 400 = 1600 units. 0 is the bottom, and 0.25 gives (1 - 0.25) x 1600
  // = 1200.
  EXPECT_NEAR(content->anchoredPosition.y, 1600.0f, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(content->anchoredPosition.y, 1200.0f, 1e-3f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);
}

TEST_F(ScrollRectTest, EndDragLetsGoOfTheContentMidGesture) {
  scroll->inertia = false;
  Down({400, 300});
  Frames(1);
  PointerTo({400, 340});
  Frames(1);
  PointerTo({400, 380});
  Frames(1);
  ASSERT_TRUE(scroll->IsDragging());
  const float held = content->anchoredPosition.y;
  EXPECT_GT(held, 0.0f);
  scroll->EndDrag();
  EXPECT_FALSE(scroll->IsDragging());
  // The button is still down, so these 70 pixels would move the content if the drag still held it.
  PointerTo({400, 450});
  Frames(2);
  Up();
  Frames(1);
  EXPECT_EQ(content->anchoredPosition.y, held);
}

}  // namespace
