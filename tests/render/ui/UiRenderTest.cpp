#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

/// Draws a small interface offscreen and reads the picture back.
class UiRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::Active().Clear(false);
    std::string error;
    if (!RenderDevice::OpenOffscreen(Width, Height, error)) GTEST_SKIP() << "no offscreen GL context: " << error;
    Canvas::SetScreenSize(Width, Height);
  }
  void TearDown() override {
    SceneManager::Active().Clear(false);
    RenderDevice::Close();
  }
  RectTransform& Rect(Component& parent, Vec2 size, Vec2 position) {
    auto& go = SceneManager::Active().CreateObject("element", &parent.transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.sizeDelta = size;
    rt.anchoredPosition = position;
    return rt;
  }
  /// Pixel at screen coordinates (origin bottom-left).
  const std::uint8_t* At(const std::vector<std::uint8_t>& rgb, int x, int y) const {
    return &rgb[(static_cast<size_t>(Height - 1 - y) * Width + static_cast<size_t>(x)) * 3];
  }
  Canvas& NewCanvas(int sortingOrder) {
    auto& go = SceneManager::Active().CreateObject("Canvas");
    go.AddComponent<RectTransform>();
    Canvas& canvas = go.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
  }
  static constexpr int Width = 480, Height = 270;
};

struct VeilCase {
  const char* what;
  float alpha;        // the window's colour
  float groupAlpha;   // a group on the window
  bool ownCanvas;     // the window on a canvas of its own, sorted above the one behind
  bool sliced;        // a rounded, sliced sprite rather than a plain rectangle
};

// A window's backing over a bright button lets through exactly (1 - alpha) of it: straight
// alpha, in the colours as stored, whatever canvas or sprite it is drawn with.
TEST_F(UiRenderTest, ATranslucentBackingLetsThroughOnlyItsShareOfWhatIsBehind) {
  const VeilCase cases[] = {
      {"plain", 0.95f, 1.0f, false, false},
      {"rounded window", 0.95f, 1.0f, false, true},
      {"on a later canvas", 0.95f, 1.0f, true, true},
      {"half", 0.5f, 1.0f, false, true},
      {"group fades it", 1.0f, 0.95f, false, true},
      {"opaque", 1.0f, 1.0f, true, true},
  };
  const Color bright = Color::FromHex(0xE8743B), dark(0.08f, 0.1f, 0.13f);
  for (const VeilCase& c : cases) {
    SCOPED_TRACE(c.what);
    SceneManager::Active().Clear(false);
    Canvas& under = NewCanvas(0);
    Canvas& over = c.ownCanvas ? NewCanvas(1) : under;
    Rect(under, {200, 200}, {0, 0}).gameObject().AddComponent<Image>().color = bright;
    auto& window = Rect(over, {400, 200}, {0, 0}).gameObject();
    auto& backing = window.AddComponent<Image>();
    if (c.sliced) {
      backing.sprite = SpriteFactory::RoundedRect({200, 200}, 28.0f);
      backing.type = Image::Type::Sliced;
    }
    backing.color = dark.WithAlpha(c.alpha);
    window.AddComponent<CanvasGroup>().alpha = c.groupAlpha;

    FrameLoop::RunFrame(1.0f / 60.0f);
    int w = 0, h = 0;
    const auto rgb = ScreenCapture::CaptureRgb(w, h);
    ASSERT_EQ(w, Width);
    const float a = c.alpha * c.groupAlpha;
    const std::uint8_t* middle = At(rgb, Width / 2, Height / 2);
    const std::uint8_t* side = At(rgb, Width / 2 + 150, Height / 2);  // over the clear background
    const float behind[3] = {bright.r, bright.g, bright.b}, front[3] = {dark.r, dark.g, dark.b};
    for (int k = 0; k < 3; ++k) {
      const float expected = 255.0f * (a * front[k] + (1.0f - a) * behind[k]);
      EXPECT_NEAR(middle[k], expected, 1.5f) << "channel " << k;
      EXPECT_NEAR(side[k], 255.0f * a * front[k], 1.5f) << "channel " << k;
    }
  }
}

TEST_F(UiRenderTest, PanelsAndTextAppearWhereTheirRectanglesAre) {
  auto& canvasObject = SceneManager::Active().CreateObject("Canvas");
  canvasObject.AddComponent<RectTransform>();
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  canvasObject.AddComponent<CanvasScaler>();  // 1920 x 1080 reference: a quarter of it here

  auto& panel = Rect(canvas, {800, 400}, {-400, 0}).gameObject().AddComponent<Image>();
  panel.sprite = SpriteFactory::RoundedRect({200, 100}, 24.0f, 4.0f, Color(0.9f, 0.2f, 0.2f), Color::White());
  panel.type = Image::Type::Sliced;
  auto& label = Rect(canvas, {800, 400}, {400, 0}).gameObject().AddComponent<Text>();
  label.text = "Hello \u0645\u0631\u062D\u0628\u0627 \u65E5\u672C \u0E44\u0E17\u0E22";
  label.fontSize = 96.0f;
  label.alignment = TextAnchor::MiddleCenter;
  label.color = Color::White();

  FrameLoop::RunFrame(1.0f / 60.0f);
  int w = 0, h = 0;
  const auto rgb = ScreenCapture::CaptureRgb(w, h);
  // At() computes offsets from Width and Height, so a capture of another size must stop the test
  // here.
  ASSERT_EQ(w, Width);
  ASSERT_EQ(h, Height);
  if (const char* out = std::getenv("RUBBLETOWN_UI_PNG")) {
    std::string error;
    ScreenCapture::WritePng(out, error);
  }
  // The panel's middle (a quarter of (-400, 0) from the centre) is red, its corner clear.
  const std::uint8_t* middle = At(rgb, 140, 135);
  EXPECT_GT(middle[0], 200);
  EXPECT_LT(middle[1], 90);
  // The panel covers x 40 to 240 and y 85 to 185, so this point is inside its rectangle but
  // outside the rounded corner.
  const std::uint8_t* corner = At(rgb, 41, 86);
  EXPECT_LT(corner[0], 200);
  // The text's half has bright glyph pixels; the rest of it stays dark.
  int bright = 0;
  // Exactly the label's rectangle; starting at x = 240 leaves out the panel's white border.
  for (int y = 85; y < 185; ++y)
    for (int x = 240; x < 440; ++x) bright += At(rgb, x, y)[1] > 200 ? 1 : 0;
  EXPECT_GT(bright, 300);
  // Under half of the 20000 pixels, so a solid white block would fail.
  EXPECT_LT(bright, 200 * 100 / 2);
}

}  // namespace
