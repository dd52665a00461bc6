// The framework's interface sounds: the per-frame limit of low-priority sounds, one source
// per priority, the volume bound, and the click of every framework button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/framework/Audio/AudioController.h"
#include "game/core/OneTimeSetup.h"
#include "game/framework/UI/UIButton.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

using engine::AudioRecorder;
using Orvane::Audio::AudioController;

// Gives each test one controller with three sources and a click sound. The play requests end up in
// the recorder, which the tests read after running a frame.
class InterfaceAudioTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    // The count of sounds in the current frame is static, so a value left by an earlier test would
    // use up part of this one's limit.
    AudioController::_soundsForFrame = 0;
    engine::GameObject& o = World().CreateObject("InterfaceAudio");
    audio = &o.AddComponent<AudioController>();
    for (int i = 0; i < 3; ++i) {
      auto& source = o.AddComponent<engine::AudioSource>();
      // A source that started by itself would add plays nobody asked for to the recorder.
      source.playOnAwake = false;
      source.volume = 0.1f * static_cast<float>(i + 1);  // tells the sources apart
      audio->_audioSources.emplace_back(&source);
    }
    click = engine::AudioClip::Create("click", std::vector<float>(441, 0.1f));
    audio->_buttonSound = click;
  }

  AudioController* audio = nullptr;
  std::shared_ptr<engine::AudioClip> click;
};

TEST_F(InterfaceAudioTest, FiveLowPrioritySoundsAFrameAndHigherOnesAlways) {
  // The sixth request of priority 1 is dropped, since the limit is five. The request of priority 2
  // comes after the limit is reached and still plays.
  for (int i = 0; i < 6; ++i) audio->PlaySound(click, 1, 1.0f, false);
  audio->PlaySound(click, 2, 1.0f, false);
  Frames(1);
  EXPECT_EQ(AudioRecorder::CountOf("click"), 6) << "five of priority 1 and the one of priority 2";
  audio->PlaySound(click, 0, 1.0f, false);
  Frames(1);
  EXPECT_EQ(AudioRecorder::CountOf("click"), 7) << "the next frame starts afresh";
}

struct SourceCase {
  int priority;
  float volume;
  float heard;  // the chosen source's volume times the bounded request
};

TEST_F(InterfaceAudioTest, EachPriorityHasItsSourceAndTheVolumeIsBounded) {
  // The sources have the volumes 0.1, 0.2 and 0.3. Priority 1 at 0.5 gives 0.2 x 0.5 = 0.1,
  // priority 7 lies beyond the last source and uses that one, and a request of 1.5 is cut to 1,
  // which gives 0.2.
  const SourceCase cases[] = {{0, 1.0f, 0.1f}, {1, 0.5f, 0.1f}, {2, 1.0f, 0.3f}, {7, 1.0f, 0.3f}, {1, 1.5f, 0.2f}};
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.priority << " " << c.volume);
    AudioRecorder::Clear();
    audio->PlaySound(click, c.priority, c.volume, true);
    Frames(1);
    ASSERT_EQ(AudioRecorder::Played().size(), 1u);
    EXPECT_NEAR(AudioRecorder::Played()[0].volume, c.heard, 1e-5f);
    EXPECT_FLOAT_EQ(AudioRecorder::Played()[0].pitch, 1.0f) << "a forced pitch is the time scale";
  }
}

TEST_F(InterfaceAudioTest, EveryFrameworkButtonPressClicks) {
  engine::GameObject& go = World().CreateObject("Button");
  auto& button = go.AddComponent<engine::Button>();
  go.AddComponent<Orvane::UI::UIButton>();
  button.Press();
  Frames(1);
  EXPECT_EQ(AudioRecorder::CountOf("click"), 1);
  // The button does not force the pitch, so it may vary by up to 0.15 around 1.
  for (const auto& played : AudioRecorder::Played()) {
    EXPECT_GE(played.pitch, 0.85f);
    EXPECT_LE(played.pitch, 1.15f);
  }
  audio->SetEnabled(false);
  button.Press();
  Frames(1);
  EXPECT_EQ(AudioRecorder::CountOf("click"), 1) << "a switched-off controller no longer listens";
}

// Every button the menu and the play scene build, those of closed panels and windows too, is
// a framework button, so every press clicks.
TEST_F(InterfaceAudioTest, EveryButtonOfTheMenuAndThePlaySceneIsAFrameworkButton) {
  RegisterContent();
  // A fixed seed has the play scene built from the same random choices on each run.
  OneTimeSetup::SetSeedOverride(1u);
  for (const char* name : {"Menu", "VezazIduv"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name));
    // The scene runs for a while before the count, so buttons added after loading are included.
    Frames(90);
    int buttons = 0;
    for (const auto& object : World().Objects()) {
      if (!object || !object->GetComponent<engine::Button>()) continue;
      ++buttons;
      EXPECT_NE(object->GetComponent<Orvane::UI::UIButton>(), nullptr) << object->name << " does not click";
    }
    // Without this bound, a scene that built no buttons would pass the loop unnoticed.
    EXPECT_GT(buttons, 5);
  }
  // The override is static and would otherwise carry over into later tests.
  OneTimeSetup::SetSeedOverride(std::nullopt);
}

}  // namespace
