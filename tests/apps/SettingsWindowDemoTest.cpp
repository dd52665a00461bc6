// The settings window demo through the executable: in a city the window opens, the sound goes
// off, the graphics level steps on and slow motion comes on, and the run's figures show each
// choice in effect and the sound and graphics stored.
#include <gtest/gtest.h>

#include "tests/apps/DemoRun.h"

namespace {

TEST(SettingsWindowDemoTest, TheChoicesTakeEffectAndAreStored) {
  const auto script = DemoRun::Demo("settings_window.txt");
  nlohmann::json figures;
  ASSERT_NO_FATAL_FAILURE(DemoRun::Run(script, DemoRun::HeaderOptions(script), "settings-window", figures));
  EXPECT_EQ(figures.value("scene", ""), "VezazIduv");
  // Sound: off in the mixer and in the store; music untouched.
  EXPECT_EQ(figures.value("sound_muted", -1.0), 1.0);
  EXPECT_EQ(figures.value("sound_on_stored", -1.0), 0.0);
  EXPECT_EQ(figures.value("music_muted", -1.0), 0.0);
  EXPECT_EQ(figures.value("music_on_stored", -1.0), 1.0);
  // Graphics: a first start calibrates at level 2; one press makes it 3, full scale with HDR.
  EXPECT_EQ(figures.value("graphics_level", -1.0), 3.0);
  EXPECT_EQ(figures.value("graphics_level_stored", -1.0), 3.0);
  EXPECT_EQ(figures.value("render_scale", -1.0), 1.0);
  EXPECT_EQ(figures.value("hdr", -1.0), 1.0);
  // Slow motion: game time runs at a fifth after 4.5 s of the 7 s run.
  EXPECT_NEAR(figures.value("time_scale", -1.0), 0.2, 1e-6);
  EXPECT_LT(figures.value("game_seconds", 99.0), 5.5);
}

}  // namespace
