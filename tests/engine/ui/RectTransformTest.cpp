/*
 * Checks where rectangles land on screen for given anchors, pivots, rotations, scales and canvas
 * scaling. Each test puts rectangles under a canvas, changes the screen size or a transform, and
 * reads the resulting screen rectangle straight away with no frame in between, so the values must
 * be worked out on request. Coordinates are pixels from the bottom-left, and a rectangle with
 * default anchors sits at the screen centre.
 */
#include <cmath>

#include "engine/scene/Transform.h"
#include "tests/engine/ui/UiTestFixture.h"

using namespace engine;

namespace {

// Holding the layout fixed and changing the screen tells anchored edges from fixed sizes, which
// one screen size could not do.
struct AnchorCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  UiRect small, large;  // expected screen rectangles at 800 x 600 and 1600 x 900
};

class RectTransformTest : public UiTest {};

// Compares each edge on its own and adds the case and screen, so a failure in the loop names its
// row.
void ExpectRect(const UiRect& got, const UiRect& want, const char* name, const char* screen) {
  EXPECT_NEAR(got.min.x, want.min.x, 1e-3f) << name << " at " << screen;
  EXPECT_NEAR(got.min.y, want.min.y, 1e-3f) << name << " at " << screen;
  EXPECT_NEAR(got.max.x, want.max.x, 1e-3f) << name << " at " << screen;
  EXPECT_NEAR(got.max.y, want.max.y, 1e-3f) << name << " at " << screen;
}

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangleOnTwoScreens) {
  // With split anchors sizeDelta is added to the anchored span: 800 - 20 = 780 wide, from 10 to
  // 790. With anchors together it is the size itself: the centred case has its pivot at 400 + 10 =
  // 410 and reaches 50 to each side, 360 to 460.
  const AnchorCase cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20},
       {{360, 295}, {460, 345}}, {{760, 445}, {860, 495}}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0},
       {{10, 20}, {790, 580}}, {{10, 20}, {1590, 880}}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-5, -5},
       {{595, 495}, {795, 595}}, {{1395, 795}, {1595, 895}}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 50}, {10, 10},
       {{10, 10}, {60, 60}}, {{10, 10}, {60, 60}}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0},
       {{0, 520}, {800, 600}}, {{0, 820}, {1600, 900}}},
      {"pivot off centre", {0.5f, 0}, {0.5f, 0}, {0, 0}, {40, 30}, {0, 5},
       {{400, 5}, {440, 35}}, {{800, 5}, {840, 35}}},
  };
  Canvas& canvas = MakeCanvas();
  for (const AnchorCase& c : cases) {
    RectTransform& rt = MakeRect(c.name, canvas, c.sizeDelta, c.anchoredPosition);
    // Anchors and pivot are set after creation, so size and offset are read against these new
    // values when the screen rectangle is computed.
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    Canvas::SetScreenSize(800, 600);
    ExpectRect(rt.ScreenRect(), c.small, c.name, "800x600");
    Canvas::SetScreenSize(1600, 900);
    ExpectRect(rt.ScreenRect(), c.large, c.name, "1600x900");
  }
}

TEST_F(RectTransformTest, ChildrenFollowParentScaleAndRotationAboutThePivot) {
  Canvas& canvas = MakeCanvas();
  RectTransform& parent = MakeRect("parent", canvas, {200, 100});
  parent.transform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn anticlockwise
  RectTransform& child = MakeRect("child", parent, {20, 10}, {50, 0});
  // Scale doubles the child from 20 x 10 to 40 x 20 about its own pivot, so its centre does not
  // move.
  child.transform().SetLocalScale({2, 2, 1});

  Vec2 corners[4];
  parent.GetWorldCorners(corners);
  // The parent's bottom-left (-100, -50) from its pivot turns to (50, -100).
  EXPECT_NEAR(corners[0].x, 450.0f, 1e-3f);
  EXPECT_NEAR(corners[0].y, 200.0f, 1e-3f);
  // The child sits 50 units along the parent's x, which now points up; it is 40 x 20.
  const UiRect r = child.ScreenRect();
  EXPECT_NEAR(r.Center().x, 400.0f, 1e-3f);
  EXPECT_NEAR(r.Center().y, 350.0f, 1e-3f);
  EXPECT_NEAR(r.Width(), 20.0f, 1e-3f);
  EXPECT_NEAR(r.Height(), 40.0f, 1e-3f);
  // The turned child spans x 390 to 410 and y 330 to 370. Without the turn it would span 380 to
  // 420 and 340 to 360, and both of these answers would be reversed.
  EXPECT_TRUE(child.ContainsScreenPoint({405, 365}));
  EXPECT_FALSE(child.ContainsScreenPoint({415, 350}));
}

// A rectangle shrunk to nothing along either axis holds no point, even where it sits.
TEST_F(RectTransformTest, AFlatRectangleHoldsNoPoint) {
  Canvas& canvas = MakeCanvas();
  Canvas::SetScreenSize(800, 600);
  // Flat on both axes, then on each one alone, since a test of one side would miss the other.
  const Vec2 sizes[] = {{0, 0}, {0, 40}, {40, 0}};
  for (const Vec2& size : sizes) {
    RectTransform& rt = MakeRect("flat", canvas, size);
    EXPECT_FALSE(rt.ContainsScreenPoint({400, 300})) << size.x << " x " << size.y;
    // The same rectangle in the same place now holds the point, so the miss before was due to its
    // size.
    rt.sizeDelta = {40, 40};
    EXPECT_TRUE(rt.ContainsScreenPoint({400, 300}));
  }
}

struct ScaleCase {
  Vec2 screen;
  float match;
  float scale;
};

TEST_F(RectTransformTest, CanvasScalerMatchesWidthHeightOrABlend) {
  // Scale 1 belongs to 1920 x 1080. Match 0 follows the width, 1280 / 1920 = 2/3, and match 1 the
  // height. A blend multiplies powers of the two ratios: for 960 x 1080 at 0.5 it is the square
  // root of 0.5 * 1, about 0.707, where a plain average would give 0.75.
  const ScaleCase cases[] = {
      {{1920, 1080}, 0.0f, 1.0f},     {{3840, 2160}, 0.5f, 2.0f},     {{1280, 1080}, 0.0f, 2.0f / 3.0f},
      {{1280, 1080}, 1.0f, 1.0f},     {{960, 1080}, 0.5f, std::sqrt(0.5f)}, {{1920, 540}, 1.0f, 0.5f},
      {{1920, 540}, 0.0f, 1.0f},
  };
  Canvas& canvas = MakeCanvas(0, true);
  auto* scaler = canvas.gameObject().GetComponent<CanvasScaler>();
  RectTransform& box = MakeRect("box", canvas, {192, 108});
  RectTransform& full = MakeRect("full", canvas, {0, 0});
  // Anchored to the canvas edges, it measures the canvas itself: at 1280 px and scale 2/3 that is
  // 1920 units, which come back to 1280 px.
  full.Stretch();
  for (const ScaleCase& c : cases) {
    Canvas::SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    // Fixed sizes grow with the scale, so 192 units cover 384 px at scale 2, while the centre
    // stays at mid-screen.
    EXPECT_NEAR(box.ScreenRect().Width(), 192.0f * c.scale, 1e-2f);
    EXPECT_NEAR(box.ScreenRect().Center().x, c.screen.x * 0.5f, 1e-2f);
    // A stretched rectangle covers the screen at any scale.
    EXPECT_NEAR(full.ScreenRect().Width(), c.screen.x, 1e-2f);
    EXPECT_NEAR(full.ScreenRect().Height(), c.screen.y, 1e-2f);
  }
}

}  // namespace
