/*
 * Checks the way from SVG text to a packed icon texture: first the rasterizer alone, then the
 * atlas built from a folder of files, then the choice of cell size. The atlas and the log are
 * reached through static calls and keep their state between tests, so the fixture resets both and
 * gives each test a fresh temporary folder. Tests write small icons of one flat colour, load the
 * folder and read texels back to see where each icon landed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/IconAtlas.h"
#include "engine/ui/SvgRasterizer.h"

using namespace engine;

namespace {

struct Rgba {
  int r, g, b, a;
};
// Four bytes per texel, row after row: at width 64, (8, 32) starts at byte (32 * 64 + 8) * 4 =
// 8224. There is no range check, so the caller must pass a point inside the picture.
Rgba At(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Left half red, right half half-transparent blue, on a 64 x 32 view box.
constexpr const char* HalfAndHalf =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32">)"
    R"(<rect x="0" y="0" width="32" height="32" fill="#ff0000"/>)"
    R"(<rect x="32" y="0" width="32" height="32" fill="#0000ff" fill-opacity="0.5"/></svg>)";

TEST(SvgRasterizerTest, DrawsStraightColoursFittedIntoThePicture) {
  std::vector<std::uint8_t> rgba;
  std::string error;
  ASSERT_TRUE(SvgRasterizer::Rasterize(HalfAndHalf, 64, 64, rgba, error)) << error;
  ASSERT_EQ(rgba.size(), 64u * 64u * 4u);
  // The 2:1 view box sits centred in the square: rows 16 to 47 are drawn, the rest is clear.
  EXPECT_EQ(At(rgba, 64, 8, 4).a, 0);
  const Rgba red = At(rgba, 64, 8, 32);
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);
  EXPECT_EQ(red.a, 255);
  // Half-covered blue keeps its full colour with half the alpha (not premultiplied).
  const Rgba blue = At(rgba, 64, 56, 32);
  // Premultiplied blue would read about 128 here. The alpha is 0.5 * 255 = 127.5, so a small
  // tolerance allows for rounding.
  EXPECT_GE(blue.b, 250);
  EXPECT_NEAR(blue.a, 128, 2);
}

TEST(SvgRasterizerTest, RefusesWhatIsNotAPicture) {
  // Starts with stale bytes to show that a failed call empties the output rather than leaving old
  // pixels in it.
  std::vector<std::uint8_t> rgba{1, 2, 3};
  std::string error;
  EXPECT_FALSE(SvgRasterizer::Rasterize("<svg", 16, 16, rgba, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(rgba.empty());
  // The SVG is valid this time, so the zero width alone must cause the refusal.
  EXPECT_FALSE(SvgRasterizer::Rasterize(HalfAndHalf, 0, 16, rgba, error));
}

class IconAtlasTest : public ::testing::Test {
 protected:
  // Captured log lines are cleared because tests search and count them. The process id in the
  // folder name keeps test runs at the same time apart, and removing the folder first drops
  // leftovers of an earlier run with the same id.
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearCaptured();
    IconAtlas::Clear();
    folder = std::filesystem::temp_directory_path() / ("rubbletown-icons-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    IconAtlas::Clear();
    std::filesystem::remove_all(folder);
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before a
  // load reads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
  // The rectangle fills the whole view box, so every texel of the icon's cell should be opaque,
  // corners included.
  static std::string Square(const char* colour) {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><rect width="8" height="8" fill=")") +
           colour + R"("/></svg>)";
  }
  std::filesystem::path folder;
};

TEST_F(IconAtlasTest, PacksEveryIconIntoOneTextureFoundByName) {
  Write("Red.svg", Square("#ff0000"));
  Write("Green.svg", Square("#00ff00"));
  Write("Blue.svg", Square("#0000ff"));
  Write("Broken.svg", "<svg><rect");
  Write("Notes.txt", "not an icon");
  // Five files give three icons: the text file is not counted, and the broken SVG is skipped with
  // a log line without stopping the rest.
  EXPECT_EQ(IconAtlas::Load(folder, 40), 3);
  EXPECT_TRUE(Log::Contains("Broken.svg"));
  EXPECT_EQ(IconAtlas::Names(), (std::vector<std::string>{"Blue", "Green", "Red"}));

  const auto texture = IconAtlas::AtlasTexture();
  ASSERT_TRUE(texture);
  // Green is asked for with its extension to show that a lookup accepts the name either way.
  const struct {
    const char* name;
    int r, g, b;
  } cases[] = {{"Red", 255, 0, 0}, {"Green.svg", 0, 255, 0}, {"Blue", 0, 0, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto sprite = IconAtlas::Get(c.name);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_EQ(sprite->rect.Width(), 40.0f);
    // The sprite's whole rectangle is its icon, and the edge just outside it is empty.
    const int x0 = static_cast<int>(sprite->rect.min.x), y0 = static_cast<int>(sprite->rect.min.y);
    const Rgba inside = At(texture->Pixels(), texture->Width(), x0 + 20, y0 + 20);
    EXPECT_EQ(inside.r, c.r);
    EXPECT_EQ(inside.g, c.g);
    EXPECT_EQ(inside.b, c.b);
    EXPECT_EQ(At(texture->Pixels(), texture->Width(), x0, y0).a, 255);
    // With 40-texel cells the last column and row are at offset 39.
    EXPECT_EQ(At(texture->Pixels(), texture->Width(), x0 + 39, y0 + 39).a, 255);
    // At column 0 there is no texel to the left; x - 1 would wrap to the end of the previous row.
    if (x0 > 0) {
      EXPECT_EQ(At(texture->Pixels(), texture->Width(), x0 - 1, y0 + 20).a, 0);
    }
    // Drawn at IconUnits canvas units across.
    EXPECT_FLOAT_EQ(sprite->Size().x, IconAtlas::IconUnits);
  }
}

TEST_F(IconAtlasTest, AnUnknownNameWarnsOnceAndStillGivesASprite) {
  Write("Red.svg", Square("#ff0000"));
  IconAtlas::Load(folder, 32);
  const auto missing = IconAtlas::Get("Nothing");
  ASSERT_TRUE(missing);
  EXPECT_NE(missing->texture, IconAtlas::AtlasTexture());
  EXPECT_FALSE(IconAtlas::Has("Nothing"));
  IconAtlas::Get("Nothing");
  int warnings = 0;
  // Each comparison adds 0 or 1, so this counts matching lines; two lookups must leave one.
  for (const auto& line : Log::Captured()) warnings += line.text.find("No icon named Nothing") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

// The expected sizes are 96 times the scale, held between 32 and 256: 0.1 would give 9.6 and is
// raised to 32, while 10 would give 960 and is cut to 256.
TEST(IconAtlasDensityTest, CellsFollowTheScreensPixelDensityWithinLimits) {
  EXPECT_EQ(IconAtlas::CellTexelsFor(1.0f), 96);
  EXPECT_EQ(IconAtlas::CellTexelsFor(2.0f), 192);
  EXPECT_EQ(IconAtlas::CellTexelsFor(0.1f), 32);
  EXPECT_EQ(IconAtlas::CellTexelsFor(10.0f), 256);
}

}  // namespace
