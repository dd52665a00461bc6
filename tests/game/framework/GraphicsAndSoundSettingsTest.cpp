// The framework's quality levels, their calibration on a version's first start, the
// graphics button's wrap and pips, slow motion, and the stored sound and music switches.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Time.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "game/framework/Audio/AudioController.h"
#include "game/framework/Audio/UIButtonAudio.h"
#include "game/framework/Graphics/GraphicsController.h"
#include "game/framework/Graphics/UIButtonGraphics.h"
#include "tests/game/GameTestFixture.h"

namespace {

using Orvane::Graphics::GraphicsController;

// Graphics settings and the mixer hold their state in static classes that outlive a test's world,
// so both are reset before and after each test. A test then neither inherits a level or a mute nor
// leaves one behind.
class GraphicsAndSoundSettingsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::GraphicsSettings::Reset();
    engine::AudioMixer::Reset();
  }
  void TearDown() override {
    engine::GraphicsSettings::Reset();
    engine::AudioMixer::Reset();
    GameTest::TearDown();
  }
  // The tests read the controller's fields right after this call, with no frame between, so its
  // start work has to run while the component is added. Store entries, screen size and camera must
  // therefore be in place before the call.
  GraphicsController& Controller() {
    return World().CreateObject("GraphicsController").AddComponent<GraphicsController>();
  }
  // Marks the running version as already seen. A controller created afterwards takes the stored
  // level instead of measuring the frame rate, so this has to come before Controller().
  void Calibrated() { engine::KeyValueStore::SetString(GraphicsController::VersionKey, engine::Device::Version()); }
};

struct LevelCase {
  int level;
  float renderScale;
  bool hdr;
};

TEST_F(GraphicsAndSoundSettingsTest, EachLevelSetsItsRenderScaleAndHdrAndTheButtonWrapsAfterTheLast) {
  Calibrated();
  // The known start level 0 makes the first press below lead to level 1.
  engine::KeyValueStore::SetInt(GraphicsController::ResolutionKey, 0);
  GraphicsController& c = Controller();
  engine::GameObject& b = World().CreateObject("GraphicsButton");
  b.AddComponent<engine::RectTransform>();
  auto& button = b.AddComponent<engine::Button>();
  auto& ui = b.AddComponent<Orvane::Graphics::UIButtonGraphics>();
  // The two sprites are made with different arguments so that the comparison of pips can tell a
  // lit one from an unlit one.
  ui._graphicsOn = engine::SpriteFactory::RoundedRect({8.0f, 8.0f}, 2.0f);
  ui._graphicsOff = engine::SpriteFactory::RoundedRect({8.0f, 8.0f}, 3.0f);
  for (int p = 0; p < 4; ++p) ui._graphicsPip.emplace_back(&World().CreateObject("Pip").AddComponent<engine::Image>());
  // The order is the order of the presses: from 0 to 1, 2 and 3, then back to 0. Levels 0 and 1
  // share the scale 0.5 and differ only in HDR, so both values are checked.
  const LevelCase cases[] = {{1, 0.5f, true}, {2, 0.75f, true}, {3, 1.0f, true}, {0, 0.5f, false}};
  for (const LevelCase& want : cases) {
    SCOPED_TRACE(want.level);
    button.onClick.Invoke();
    EXPECT_EQ(c._graphicsLevel, want.level);
    EXPECT_FLOAT_EQ(engine::GraphicsSettings::RenderScale(), want.renderScale);
    EXPECT_EQ(engine::GraphicsSettings::Hdr(), want.hdr);
    EXPECT_EQ(engine::KeyValueStore::GetInt(GraphicsController::ResolutionKey, -1), want.level) << "stored";
    // Pips are lit from the first up to the level itself: level 2 lights pips 0, 1 and 2 and
    // leaves 3 off, and level 0 still lights pip 0.
    for (int p = 0; p < 4; ++p)
      EXPECT_EQ(ui._graphicsPip[p]->sprite, p <= want.level ? ui._graphicsOn : ui._graphicsOff) << "pip " << p;
  }
}

struct CalibrationCase {
  float fps;
  int levelAfterSixSeconds;
  bool stillCalibrating;
};

// A version's first start measures every second: below 40 frames a second the level steps
// down from 2, at 40 or more it stays and calibration ends.
TEST_F(GraphicsAndSoundSettingsTest, CalibrationStepsDownBelowFortyFramesASecond) {
  // The rates 39 and 41 stand close on either side of the limit of 40. Both slow cases fall from 2
  // through 1 to 0, and measuring goes on even at the lowest level.
  const CalibrationCase cases[] = {{30.0f, 0, true}, {39.0f, 0, true}, {41.0f, 2, false}, {60.0f, 2, false}};
  for (const CalibrationCase& c : cases) {
    SCOPED_TRACE(c.fps);
    World().Clear(false);
    Frames(1);  // the last case's controllers go
    // The frame clock is reset after the clean-up frame above, so that frame is not part of the
    // case's own timing.
    engine::FrameLoop::Reset();
    // With the store empty the version key is missing, which is what makes the next controller
    // treat this as a first start.
    engine::KeyValueStore::DeleteAll();
    engine::GraphicsSettings::Reset();
    GraphicsController& g = Controller();
    EXPECT_TRUE(g._setResolution);
    EXPECT_EQ(engine::KeyValueStore::GetString(GraphicsController::VersionKey), engine::Device::Version());
    // The frame count is the time multiplied by the rate and cut to a whole number: at 39 frames a
    // second it is 81 frames, about 2.08 seconds. That is just past the first measurement, with
    // the level still at 2.
    Frames(static_cast<int>(2.1f * c.fps), 1.0f / c.fps);
    EXPECT_EQ(g._graphicsLevel, 2) << "the first second ends two seconds in";
    // Four more seconds, 120 frames at a rate of 30, bring the total to about six, enough for both
    // steps down.
    Frames(static_cast<int>(4.0f * c.fps), 1.0f / c.fps);
    EXPECT_EQ(g._graphicsLevel, c.levelAfterSixSeconds);
    EXPECT_EQ(g._setResolution, c.stillCalibrating);
    // The next start of the same version applies the stored level at once.
    World().Clear(false);
    // The store is left alone here. The version was written when calibration began, not when it
    // ended, so even the slow cases, which were still measuring, start with the stored level and
    // do not measure again.
    GraphicsController& again = Controller();
    EXPECT_FALSE(again._setResolution);
    EXPECT_EQ(again._graphicsLevel, c.levelAfterSixSeconds);
  }
}

// Calibration measures every second but writes the store only when the level changes (and
// the version once): a steady 60 frames writes twice, a slow device once per step down.
TEST_F(GraphicsAndSoundSettingsTest, CalibrationWritesTheStoreOnlyWhenTheLevelChanges) {
  struct WriteCase {
    float fps;
    int level;
    std::uint64_t writes;
  };
  // A steady device makes two writes in all. A slow one adds one for the step from 2 to 1 and one
  // for the step from 1 to 0, which gives 4.
  const WriteCase cases[] = {{60.0f, 2, 2}, {41.0f, 2, 2}, {39.0f, 0, 4}, {30.0f, 0, 4}};
  std::string pattern = (std::filesystem::temp_directory_path() / "rubbletown-graphics-XXXXXX").string();
  // The call replaces the X's in the string itself, so afterwards the pattern holds the real name
  // of the directory. A store on disk is needed because file writes are what is counted.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.fps);
    World().Clear(false);
    Frames(1);
    engine::FrameLoop::Reset();
    engine::KeyValueStore::Open(pattern);
    engine::KeyValueStore::DeleteAll();
    // The deletion is saved before the count is read below, so that its write is not charged to
    // the controller.
    engine::KeyValueStore::Save();
    engine::GraphicsSettings::Reset();
    const std::uint64_t before = engine::KeyValueStore::FileWrites();
    GraphicsController& g = Controller();
    // Twelve seconds is about twice what the steps down need, so a controller that wrote once a
    // second would go well past the expected counts.
    Frames(static_cast<int>(12.0f * c.fps), 1.0f / c.fps);
    EXPECT_EQ(g._graphicsLevel, c.level);
    EXPECT_EQ(engine::KeyValueStore::FileWrites() - before, c.writes);
    // The store is closed before the next case opens the same directory, and before the directory
    // is removed at the end.
    engine::KeyValueStore::Close();
  }
  std::filesystem::remove_all(pattern);
}

// Screens narrower than 3:2 widen a perspective camera to 40 degrees; wider ones keep its own.
TEST_F(GraphicsAndSoundSettingsTest, NarrowScreensWidenTheCamera) {
  struct ScreenCase {
    int width, height;
    float fieldOfView;
  };
  // 1440 by 1080 is 1.33 and the upright screen 0.56, both under 1.5, so they widen. 1500 by 1000
  // is exactly 1.5 and keeps its 30 degrees: the limit itself counts as wide.
  const ScreenCase cases[] = {{1440, 1080, 40.0f}, {720, 1280, 40.0f}, {1920, 1080, 30.0f}, {1500, 1000, 30.0f}};
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    World().Clear(false);
    // The size, the camera and its tag are set before the controller is created, because the field
    // of view is read straight after that.
    engine::Device::SetScreenSize(c.width, c.height);
    engine::GameObject& cam = World().CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.fieldOfView = 30.0f;
    Calibrated();
    Controller();
    EXPECT_FLOAT_EQ(camera.fieldOfView, c.fieldOfView);
  }
  // The screen size is static state that clearing the world does not restore, so it is set again
  // after the loop.
  engine::Device::SetScreenSize(1280, 720);
}

TEST_F(GraphicsAndSoundSettingsTest, SlowMotionScalesGameTimeButNotTheFrameClock) {
  GraphicsController::SetSlowMo(true);
  const float before = engine::Time::GameTime();
  Frames(10, 0.05f);
  // Ten frames of 0.05 seconds are 0.5 seconds of real time. A gain of 0.1 in game time means a
  // scale of 0.2, while the unscaled frame length below stays 0.05.
  EXPECT_NEAR(engine::Time::GameTime() - before, 0.1f, 1e-4f);
  EXPECT_NEAR(engine::Time::UnscaledDeltaTime(), 0.05f, 1e-6f);
  GraphicsController::SetSlowMo(false);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

struct MuteCase {
  engine::AudioGroup group;
  engine::AudioGroup other;
  const char* key;
};

// Each sound button mutes its own group, stores the choice, and a new scene restores it.
TEST_F(GraphicsAndSoundSettingsTest, EachGroupsMuteIsStoredAndRestored) {
  for (const MuteCase c : {MuteCase{engine::AudioGroup::Effects, engine::AudioGroup::Music, "SoundOn"},
                           MuteCase{engine::AudioGroup::Music, engine::AudioGroup::Effects, "MusicOn"}}) {
    SCOPED_TRACE(c.key);
    World().Clear(false);
    engine::KeyValueStore::DeleteAll();
    engine::AudioMixer::Reset();
    World().CreateObject("InterfaceAudio").AddComponent<Orvane::Audio::AudioController>();
    engine::GameObject& b = World().CreateObject("Sound");
    b.AddComponent<engine::RectTransform>();
    auto& button = b.AddComponent<engine::Button>();
    auto& ui = b.AddComponent<Orvane::Audio::UIButtonAudio>();
    // The group and the two labels are assigned after the component was added, so the labels are
    // brought in line by the explicit call to SetAudioText.
    ui._group = c.group;
    engine::GameObject& on = World().CreateObject("On");
    engine::GameObject& off = World().CreateObject("Off");
    ui.audioTextOn = &on;
    ui.audioTextOff = &off;
    ui.SetAudioText();
    EXPECT_TRUE(on.ActiveSelf());

    button.onClick.Invoke();
    EXPECT_TRUE(engine::AudioMixer::Mute(c.group));
    EXPECT_FALSE(engine::AudioMixer::Mute(c.other)) << "the other group plays on";
    // The stored value is the opposite of the mute: 0 for muted, 1 for playing. The default of -1
    // keeps a missing entry from passing as either.
    EXPECT_EQ(engine::KeyValueStore::GetInt(c.key, -1), 0);
    EXPECT_TRUE(off.ActiveSelf());
    EXPECT_FALSE(on.ActiveSelf());

    // A restart: the mixer forgets, the store remembers.
    World().Clear(false);
    engine::AudioMixer::Reset();
    // Adding the controller is enough to apply the stored choice to the mixer; no frame runs
    // before the check.
    World().CreateObject("InterfaceAudio").AddComponent<Orvane::Audio::AudioController>();
    EXPECT_TRUE(engine::AudioMixer::Mute(c.group));
    EXPECT_FALSE(engine::AudioMixer::Mute(c.other));

    // Pressed again: back on, and stored so.
    Orvane::Audio::AudioController::ToggleMute(c.group);
    EXPECT_FALSE(engine::AudioMixer::Mute(c.group));
    EXPECT_EQ(engine::KeyValueStore::GetInt(c.key, -1), 1);
  }
}

}  // namespace
