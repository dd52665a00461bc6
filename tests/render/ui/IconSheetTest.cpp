#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/IconAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"

using namespace engine;

namespace {

/// Every icon of the game on one contact sheet, drawn offscreen on the button backing the
/// menu uses. Each must draw something, and no two may look alike.
class IconSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::Active().Clear(false);
    std::string error;
    if (!RenderDevice::OpenOffscreen(Width, Height, error)) GTEST_SKIP() << "no offscreen GL context: " << error;
    Canvas::SetScreenSize(Width, Height);
    IconAtlas::Clear();
  }
  void TearDown() override {
    SceneManager::Active().Clear(false);
    IconAtlas::Clear();
    RenderDevice::Close();
  }
  static constexpr int Width = 1280, Height = 720;
  static constexpr float Gap = 20.0f;  // canvas units: the 1920 x 1080 reference
};

TEST_F(IconSheetTest, EveryIconDrawsAndNoTwoLookAlike) {
  auto& canvasObject = SceneManager::Active().CreateObject("Canvas");
  canvasObject.AddComponent<RectTransform>();
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  canvasObject.AddComponent<CanvasScaler>();
  IconAtlas::EnsureLoaded(canvas.ScaleFactor());
  const std::vector<std::string> names = IconAtlas::Names();
  ASSERT_GE(names.size(), 20u) << "icons come from " << (Paths::ResourceDirectory() / "icons").string();

  // As many tiles as there are icons, as large as fit on the sheet (150 units at most), the
  // icon two thirds of its tile as on a weapon button.
  const int count = static_cast<int>(names.size());
  int columns = 1;
  while (columns * ((count + columns - 1) / columns) < count ||
         (1920.0f / static_cast<float>(columns)) > (1080.0f / static_cast<float>((count + columns - 1) / columns)) * 1.2f)
    ++columns;
  const int rows = (count + columns - 1) / columns;
  const float Tile = std::min({150.0f, 1920.0f / static_cast<float>(columns) - Gap, 1080.0f / static_cast<float>(rows) - Gap});
  const float iconSize = Tile * 0.64f;
  const int Columns = columns;
  const auto backing = SpriteFactory::RoundedRect({Tile, Tile}, 18.0f);
  std::vector<Vec2> centres;
  for (size_t i = 0; i < names.size(); ++i) {
    const float x = -960.0f + Gap + Tile * 0.5f + static_cast<float>(i % Columns) * (Tile + Gap);
    const float y = 540.0f - Gap - Tile * 0.5f - static_cast<float>(i / Columns) * (Tile + Gap);
    auto& tile = SceneManager::Active().CreateObject(names[i], &canvas.transform());
    auto& rect = tile.AddComponent<RectTransform>();
    rect.sizeDelta = {Tile, Tile};
    rect.anchoredPosition = {x, y};
    auto& back = tile.AddComponent<Image>();
    back.sprite = backing;
    back.type = Image::Type::Sliced;
    back.color = Color(0.18f, 0.23f, 0.27f);
    auto& iconObject = SceneManager::Active().CreateObject("Icon", &tile.transform());
    iconObject.AddComponent<RectTransform>().sizeDelta = {iconSize, iconSize};
    iconObject.AddComponent<Image>().sprite = IconAtlas::Get(names[i]);
    centres.push_back({x, y});
  }
  FrameLoop::RunFrame(1.0f / 60.0f);
  int w = 0, h = 0;
  const auto rgb = ScreenCapture::CaptureRgb(w, h);
  ASSERT_EQ(w, Width);
  std::string error;
  const char* out = std::getenv("RUBBLETOWN_ICON_SHEET");
  EXPECT_TRUE(ScreenCapture::WritePng(out ? out : "icon_sheet.png", error)) << error;

  // Each icon's square, sampled on a 24 x 24 grid in screen pixels.
  const float scale = canvas.ScaleFactor();
  constexpr int Samples = 24;
  std::vector<std::vector<float>> looks;
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    std::vector<float> look;
    int differing = 0;
    const float half = iconSize * 0.5f * scale;
    const float cx = Width * 0.5f + centres[i].x * scale, cy = Height * 0.5f - centres[i].y * scale;  // from the top
    for (int sy = 0; sy < Samples; ++sy)
      for (int sx = 0; sx < Samples; ++sx) {
        const int x = static_cast<int>(cx - half + (sx + 0.5f) * 2.0f * half / Samples);
        const int y = static_cast<int>(cy - half + (sy + 0.5f) * 2.0f * half / Samples);
        const std::uint8_t* p = &rgb[(static_cast<size_t>(y) * Width + static_cast<size_t>(x)) * 3];
        for (int c = 0; c < 3; ++c) look.push_back(p[c]);
        // The backing is (46, 59, 69); the icon is whatever differs from it.
        differing += std::abs(p[0] - 46) + std::abs(p[1] - 59) + std::abs(p[2] - 69) > 60;
      }
    EXPECT_GT(differing, Samples * Samples / 8) << "the icon hardly draws";
    looks.push_back(std::move(look));
  }
  for (size_t a = 0; a < looks.size(); ++a)
    for (size_t b = a + 1; b < looks.size(); ++b) {
      // The share of samples whose colour plainly differs: shape and colour both count.
      int differing = 0;
      for (size_t k = 0; k < looks[a].size(); k += 3) {
        const float d = std::abs(looks[a][k] - looks[b][k]) + std::abs(looks[a][k + 1] - looks[b][k + 1]) +
                        std::abs(looks[a][k + 2] - looks[b][k + 2]);
        differing += d > 90.0f;
      }
      EXPECT_GT(differing, Samples * Samples / 12) << names[a] << " looks like " << names[b];
    }
}

}  // namespace
