// Captions on the weapon and category buttons stay readable: dark on the bright selected
// backing, light on the dark unselected one, following the button as it is selected and
// put away.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/ui/Menu.h"
#include "game/ui/ReadableCaption.h"
#include "game/ui/UIWeapon.h"
#include "tests/game/menu/PlaySceneFixture.h"

namespace {

using engine::Color;

// Tests the caption colours twice: the rule alone, with a table of backings given to ColourOn, and
// the rule at work in the play scene, where choosing a weapon or category must recolour its
// caption. Both compare with the caption's own _dark and _light, so no text colour is repeated
// here. The match is exact on all four channels, so a half-blended colour counts as neither.
bool Same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

struct BackingCase {
  const char* name;
  Color backing;
  bool dark;  // the caption takes the dark colour
};

class ReadableCaptionColourTest : public ::testing::TestWithParam<BackingCase> {};

TEST_P(ReadableCaptionColourTest, DarkTextOnLightBackingsLightOnDark) {
  // Built bare, with no object or scene behind it, so the choice rests on the component's default
  // colours alone.
  const ReadableCaption caption;
  const BackingCase& c = GetParam();
  EXPECT_TRUE(Same(caption.ColourOn(c.backing), c.dark ? caption._dark : caption._light));
}

// DeepBlue is about 0.17, 0.37, 0.54: its strongest channel is past one half, yet it needs light
// text, so judging by the brightest channel would fail here. The names become test names, so they
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Backings, ReadableCaptionColourTest,
                         ::testing::Values(BackingCase{"SelectedYellow", {0.95f, 0.76f, 0.31f, 1.0f}, true},
                                           BackingCase{"UnselectedSlate", {0.18f, 0.23f, 0.27f, 0.9f}, false},
                                           BackingCase{"White", Color::White(), true},
                                           BackingCase{"Black", {0.0f, 0.0f, 0.0f, 1.0f}, false},
                                           BackingCase{"DeepBlue", Color::FromHex(0x2B5F8A), false},
                                           BackingCase{"PaleGreen", Color::FromHex(0xA8E6A1), true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

class ReadableCaptionHudTest : public PlaySceneTest {
 protected:
  void SetUp() override {
    // Without this wrapper a failed scene load would end only the base SetUp, and this one would
    // carry on.
    ASSERT_NO_FATAL_FAILURE(PlaySceneTest::SetUp());
    ASSERT_TRUE(Menu::instance);
  }
  /// The caption of the button `button` (a weapon button or a category button).
  static ReadableCaption& CaptionOf(const std::string& button) {
    for (ReadableCaption* c : Menu::instance->gameObject().GetComponentsInChildren<ReadableCaption>(true))
      if (c->transform().Parent() && c->transform().Parent()->gameObject().name == button) return *c;
    ADD_FAILURE() << "no readable caption on " << button;
    // Static because a reference to it is returned; the failure is already recorded by then.
    static ReadableCaption none;
    return none;
  }
  static bool Dark(ReadableCaption& c) {
    const engine::Text* text = c.gameObject().GetComponent<engine::Text>();
    return text && Same(text->color, c._dark);
  }
  void PressWeapon(const std::string& name) {
    // Invokes the click handlers directly, so the button need not be reachable on the screen.
    for (UIWeapon* ui : Menu::instance->gameObject().GetComponentsInChildren<UIWeapon>(true))
      if (ui->gameObject().name == name) ui->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    Frames(1);
  }
  void PressAndSettle(const std::string& name) {
    ASSERT_EQ(engine::UiModule::Press(name), "");
    // An accepted press may still be queued, so up to 200 frames pass until none is pending, then
    // 30 more for the panel to settle.
    for (int i = 0; i < 200 && engine::UiModule::PendingPresses() > 0; ++i) Frames(1);
    Frames(30);
  }
};

TEST_F(ReadableCaptionHudTest, ASelectedWeaponsCaptionTurnsDarkAndBackWhenPutAway) {
  EXPECT_FALSE(Dark(CaptionOf("Bomb")));
  PressWeapon("Bomb");
  EXPECT_TRUE(Dark(CaptionOf("Bomb")));
  EXPECT_FALSE(Dark(CaptionOf("Nuke")));
  PressWeapon("Nuke");  // switching weapons puts the bomb away
  EXPECT_FALSE(Dark(CaptionOf("Bomb")));
  EXPECT_TRUE(Dark(CaptionOf("Nuke")));
}

TEST_F(ReadableCaptionHudTest, TheOpenCategorysCaptionIsDark) {
  EXPECT_FALSE(Dark(CaptionOf("ExplosivesButton")));
  PressAndSettle("ExplosivesButton");
  EXPECT_TRUE(Dark(CaptionOf("ExplosivesButton")));
  EXPECT_FALSE(Dark(CaptionOf("StormsButton")));
  // Explosives is left open on purpose: opening another category must turn its caption back.
  PressAndSettle("StormsButton");
  EXPECT_FALSE(Dark(CaptionOf("ExplosivesButton")));
  EXPECT_TRUE(Dark(CaptionOf("StormsButton")));
}

}  // namespace
