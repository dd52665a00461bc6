/*
 * Checks two controls through the pointer: a slider that turns a press or drag along its track
 * into a value, a notification and a fill width, and a button that recolours its image as its
 * state changes. Results are read after a frame has run on the new input.
 */
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestFixture.h"

using namespace engine;

namespace {

class SliderTest : public UiTest {};

TEST_F(SliderTest, PressingAndDraggingSetTheValueAlongTheTrack) {
  Canvas& canvas = MakeCanvas();
  Image& track = MakeImage("Track", canvas, {200, 20});  // x from 300 to 500
  RectTransform& area = MakeRect("FillArea", track, {0, 0});
  // The area covers the track and the fill adds no size of its own, so the fill's width comes from
  // its anchors alone.
  area.Stretch();
  RectTransform& fill = MakeRect("Fill", area, {0, 0});
  fill.sizeDelta = Vec2{0.0f};
  auto& slider = track.gameObject().AddComponent<Slider>();
  slider.fillRect = &fill;
  slider.minValue = 0;
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  std::vector<float> values;
  slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });

  Down({350, 300});  // a quarter along: 2.5 rounds to 3
  Frames(1);
  EXPECT_EQ(slider.Value(), 3.0f);
  PointerTo({352, 300});  // a small move already drags: sliders skip the threshold
  Frames(1);
  // (450 - 300) / 200 x 10 = 7.5, which rounds to 8. The stop at 352 gave 2.6, still 3 when
  // rounded, so it adds no entry to the values. The fill then ends at 300 + 0.8 x 200 = 460.
  PointerTo({450, 300});
  Frames(1);
  Up();
  Frames(1);
  EXPECT_EQ(slider.Value(), 8.0f);
  EXPECT_EQ(values, (std::vector<float>{3.0f, 8.0f}));
  EXPECT_NEAR(fill.anchorMax.x, 0.8f, 1e-5f);
  EXPECT_NEAR(fill.ScreenRect().max.x, 460.0f, 1e-3f);

  slider.SetValueWithoutNotify(20.0f);  // clamped, silently
  EXPECT_EQ(slider.Value(), 10.0f);
  EXPECT_EQ(values.size(), 2u);
}

TEST_F(SliderTest, ButtonsTintThroughTheirStates) {
  Canvas& canvas = MakeCanvas();
  Image& image = MakeImage("Button", canvas, {100, 100});
  auto& button = image.gameObject().AddComponent<Button>();
  // With no fade the tint is complete within the frame that changes the state, so exact colours
  // can be compared.
  button.colors.fadeDuration = 0.0f;
  button.colors.pressedColor = Color(0.5f, 0.5f, 0.5f);
  button.colors.highlightedColor = Color(0.9f, 0.9f, 0.9f);
  button.colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
  EXPECT_EQ(image.DrawColor(), Color::White());
  PointerTo({400, 300});
  Frames(1);
  EXPECT_EQ(image.DrawColor(), Color(0.9f, 0.9f, 0.9f));
  Down({400, 300});
  Frames(1);
  EXPECT_EQ(image.DrawColor(), Color(0.5f, 0.5f, 0.5f));
  // The press has selected the button and the pointer leaves before the next frame, so it rests in
  // Selected and not in Highlighted.
  Up();
  PointerTo({10, 10});
  Frames(1);
  EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Selected);
  button.interactable = false;
  Frames(1);
  EXPECT_EQ(image.DrawColor(), Color(0.2f, 0.2f, 0.2f, 0.5f));
  EXPECT_EQ(image.color, Color::White());  // the tint never touches the colour itself
}

}  // namespace
