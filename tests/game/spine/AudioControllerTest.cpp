// The play scene's sound manager: the per-frame cap, pitch spread and mute.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

using engine::AudioRecorder;

// Builds one controller with two audio sources and a cap of two sounds, then drives it by frames.
// Results are read back from the recorder, the mixer groups and the stored settings, which
// SpineTest's SetUp and its base prepare before each test.
class AudioControllerTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    engine::GameObject& o = World().CreateObject("AudioController");
    // Kept inactive while the parts are added, so the controller first becomes active with both
    // sources and its cap already assigned.
    o.SetActive(false);
    oneShots = &o.AddComponent<engine::AudioSource>();
    oneShots->playOnAwake = false;
    held = &o.AddComponent<engine::AudioSource>();
    held->playOnAwake = false;
    audio = &o.AddComponent<AudioController>();
    audio->_audioSource = oneShots;
    audio->_holdAudio = held;
    audio->maxSounds = 2;
    o.SetActive(true);
    boom = engine::AudioClip::Create("boom", std::vector<float>(441, 0.1f));
  }

  AudioController* audio = nullptr;
  engine::AudioSource* oneShots = nullptr;
  engine::AudioSource* held = nullptr;
  std::shared_ptr<engine::AudioClip> boom;
};

TEST_F(AudioControllerTest, AtMostMaxSoundsAFrame) {
  for (int i = 0; i < 3; ++i) audio->PlaySound(boom);
  Frames(1);
  EXPECT_EQ(AudioRecorder::CountOf("boom"), 2);
  // The count runs on across frames: 2 from the first plus this one makes 3. Had the refused third
  // request been queued, it would be 4.
  audio->PlaySound(boom);
  Frames(1);
  EXPECT_EQ(AudioRecorder::CountOf("boom"), 3) << "the next frame plays again";
  for (const auto& played : AudioRecorder::Played()) {
    EXPECT_GE(played.pitch, 0.95f);
    EXPECT_LE(played.pitch, 1.05f);
  }
}

// The mute is the settings window's stored "Sound" switch: the effects group, not the
// listener's master volume, so the music keeps its own switch.
TEST_F(AudioControllerTest, MuteSilencesAndASecondMuteRestores) {
  // SetMute takes no argument and flips the current state, so this call mutes only because the
  // fixture starts with _soundOn true.
  audio->SetMute();
  EXPECT_FALSE(AudioController::_soundOn);
  EXPECT_TRUE(engine::AudioMixer::Mute(engine::AudioGroup::Effects));
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::KeyValueStore::GetInt("SoundOn", -1), 0);
  EXPECT_FALSE(engine::AudioMixer::Mute(engine::AudioGroup::Music));
  EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
  EXPECT_TRUE(oneShots->mute);
  EXPECT_TRUE(held->mute);
  audio->PlaySound(boom);
  Frames(1);
  EXPECT_EQ(AudioRecorder::CountOf("boom"), 0);

  audio->SetMute();
  EXPECT_FALSE(engine::AudioMixer::Mute(engine::AudioGroup::Effects));
  EXPECT_EQ(engine::KeyValueStore::GetInt("SoundOn", -1), 1);
  EXPECT_FALSE(oneShots->mute);
  // A total of 1 also shows that the request made while muted was dropped, not held back until the
  // sound returned.
  audio->PlaySound(boom);
  Frames(1);
  EXPECT_EQ(AudioRecorder::CountOf("boom"), 1);
}

TEST_F(AudioControllerTest, SecondControllerRemovesItself) {
  auto& second = World().CreateObject("AudioController2").AddComponent<AudioController>();
  // The duplicate's whole object is gone after this frame, so `second` must not be used from here
  // on.
  Frames(1);
  EXPECT_EQ(AudioController::Controller.Get(), audio);
  EXPECT_EQ(World().Find("AudioController2"), nullptr);
  (void)second;
}

}  // namespace
