// The mixer's groups and limiter, on the silent backend (which records the volume each
// voice starts with).
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "tests/engine/EngineTestFixture.h"

namespace {

using namespace engine;

class AudioMixerTest : public EngineTest {
 protected:
  // The recorder and the mixer keep static state, so recorded voices, volumes, mutes and the
  // limiter's gain from an earlier test have to be cleared.
  void SetUp() override {
    EngineTest::SetUp();
    AudioDevice::UseSilent();
    AudioRecorder::Clear();
    AudioMixer::Reset();
  }
  void TearDown() override {
    AudioMixer::Reset();
    EngineTest::TearDown();
  }
  /// Half a second of a constant level, like a loud bang.
  static std::shared_ptr<AudioClip> Bang(const std::string& name, float level) {
    // 22050 samples at 44100 a second last 0.5 s.
    return AudioClip::Create(name, std::vector<float>(22050, level), 44100);
  }
  AudioSource& Source(AudioGroup group = AudioGroup::Effects) {
    auto& s = World().CreateObject("Speaker").AddComponent<AudioSource>();
    // Starting is left to the test, so the recorder holds only the voices it asked for.
    s.playOnAwake = false;
    s.group = group;
    return s;
  }
};

TEST_F(AudioMixerTest, ClipsKnowHowLoudTheyGetAhead) {
  // One second at a level of 0.1. The peak put into it is negative, which shows that loudness is
  // measured by magnitude.
  std::vector<float> samples(44100, 0.1f);
  for (size_t i = 22050; i < 22050 + 100; ++i) samples[i] = -0.8f;  // a peak at 0.5 s
  const auto clip = AudioClip::Create("peak", samples, 44100);
  EXPECT_FLOAT_EQ(clip->Peak(), 0.8f);
  EXPECT_FLOAT_EQ(clip->PeakAhead(0.0f, 0.1f, false), 0.1f);
  // The window runs from 0.45 to 0.55 s and so contains the peak at 0.5 s, whereas the one
  // starting at 0.6 s has it already behind.
  EXPECT_FLOAT_EQ(clip->PeakAhead(0.45f, 0.1f, false), 0.8f) << "seen coming";
  EXPECT_FLOAT_EQ(clip->PeakAhead(0.6f, 0.1f, false), 0.1f);
  EXPECT_FLOAT_EQ(clip->PeakAhead(2.0f, 0.1f, false), 0.0f) << "past the end of a one-off";
  // In a loop of one second, 1.45 s is the same place as 0.45 s.
  EXPECT_FLOAT_EQ(clip->PeakAhead(1.45f, 0.1f, true), 0.8f) << "a loop comes round again";
}

TEST_F(AudioMixerTest, ABurstOfBangsNeverSumsPastTheHeadroom) {
  AudioSource& speaker = Source();
  const auto bang = Bang("bang", 0.6f);
  // Three at once: 1.8 would clip; each starts turned down, the later ones more.
  for (int i = 0; i < 3; ++i) speaker.PlayOneShot(bang, 1.0f);
  ASSERT_EQ(AudioRecorder::Played().size(), 3u);
  EXPECT_FLOAT_EQ(AudioRecorder::Played()[0].volume, 1.0f) << "one alone fits";
  // If all three bangs played at the third one's volume, their sum of 3 times 0.6 would stay
  // within the headroom.
  EXPECT_LE(AudioRecorder::Played()[2].volume * 1.8f, AudioMixer::Headroom + 1e-4f);
  Frames(1);
  EXPECT_NEAR(AudioMixer::LimiterGain() * 1.8f, AudioMixer::Headroom, 1e-3f) << "all three share one gain";

  // Once they are over, the gain comes back within the release time.
  Frames(40);
  EXPECT_FALSE(speaker.IsPlaying());
  // Four release times' worth of frames, because the gain is expected to be nearly back at 1 and
  // not merely on its way.
  Frames(static_cast<int>(AudioMixer::ReleaseSeconds * 60.0f * 4.0f));
  EXPECT_GT(AudioMixer::LimiterGain(), 0.98f);
}

TEST_F(AudioMixerTest, MusicAndEffectsHaveTheirOwnVolumeAndMute) {
  AudioSource& music = Source(AudioGroup::Music);
  AudioSource& effects = Source(AudioGroup::Effects);
  music.clip = Bang("tune", 0.2f);
  effects.clip = Bang("boom", 0.2f);
  // Mute and volume are set before playing, since the recorder keeps the volume a voice starts
  // with.
  AudioMixer::SetMute(AudioGroup::Music, true);
  AudioMixer::SetVolume(AudioGroup::Effects, 0.5f);
  music.Play();
  effects.Play();
  ASSERT_EQ(AudioRecorder::Played().size(), 2u);
  // A muted source still starts and is recorded, only at volume 0, so the entries stay in the
  // order of the Play calls.
  EXPECT_FLOAT_EQ(AudioRecorder::Played()[0].volume, 0.0f);
  EXPECT_FLOAT_EQ(AudioRecorder::Played()[1].volume, 0.5f);
  EXPECT_FLOAT_EQ(AudioMixer::Gain(AudioGroup::Music), 0.0f);
  // A volume above 1 is held at 1.
  AudioMixer::SetVolume(AudioGroup::Effects, 3.0f);
  EXPECT_FLOAT_EQ(AudioMixer::Volume(AudioGroup::Effects), 1.0f);
}

}  // namespace
