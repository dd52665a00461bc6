// Sources on the silent backend: what they record and how long they play.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "tests/engine/EngineTestFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioRecorder;
using engine::AudioSource;

class AudioSourceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::AudioDevice::UseSilent();
    AudioRecorder::Clear();
    // The master volume is static and the range test leaves it at 0.3, so it is put back for each
    // test.
    engine::AudioListener::SetVolume(1.0f);
  }
  /// A clip of `seconds` at 100 samples a second.
  static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    // The samples are all silence; only the length matters here, and the low rate keeps the clips
    // small: 0.5 s is 50 samples.
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 100.0f), 0.0f), 100);
  }
  AudioSource& MakeSource(bool playOnAwake = false) {
    auto& o = World().CreateObject("Speaker");
    // The object is inactive while the source is set up. Activating it afterwards is what triggers
    // play on awake, and by then the flag and the clip are both in place.
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>();
    s.playOnAwake = playOnAwake;
    s.clip = Clip("hum", 1.0f);
    o.SetActive(true);
    return s;
  }
  // An eighth of a second is exact in binary, so eight steps add up to exactly one second and the
  // frame counts do not depend on rounding.
  static constexpr float Step = 0.125f;
};

TEST_F(AudioSourceTest, RecordsWhatWasPlayed) {
  AudioSource& s = MakeSource();
  s.volume = 0.5f;
  s.pitch = 1.5f;
  s.Play();
  s.PlayOneShot(Clip("boom", 0.5f), 0.5f);
  const auto& played = AudioRecorder::Played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "hum");
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(played[0].pitch, 1.5f);
  EXPECT_FALSE(played[0].oneShot);
  EXPECT_EQ(played[1].clip, "boom");
  EXPECT_FLOAT_EQ(played[1].volume, 0.25f);  // source volume times the scale
  EXPECT_TRUE(played[1].oneShot);
  EXPECT_EQ(AudioRecorder::CountOf("boom"), 1);
}

TEST_F(AudioSourceTest, PlayingEndsWhenTheClipRunsOutAtItsPitch) {
  struct Case {
    float pitch;
    bool loop;
    int framesPlaying;  // of 0.125 s; -1: still playing after 40
  };
  // The clip lasts 1 s, or 8 steps of 0.125 s. Pitch 2 halves that to 4 steps and pitch 0.5
  // doubles it to 16. The looping case never ends by itself and runs into the limit of 40.
  const Case cases[] = {{1.0f, false, 8}, {2.0f, false, 4}, {0.5f, false, 16}, {1.0f, true, -1}};
  for (const Case& c : cases) {
    // Removes the source of the previous case, so only the current one is playing.
    World().Clear(false);
    AudioSource& s = MakeSource();
    s.pitch = c.pitch;
    s.loop = c.loop;
    s.Play();
    int frames = 0;
    while (s.IsPlaying() && frames < 40) {
      Frames(1, Step);
      ++frames;
    }
    EXPECT_EQ(c.framesPlaying < 0 ? 40 : c.framesPlaying, frames) << "pitch " << c.pitch;
  }
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndStopEndsEverything) {
  AudioSource& s = MakeSource();
  s.Play();
  Frames(2, Step);
  s.Pause();
  EXPECT_FALSE(s.IsPlaying());
  // 20 steps are 2.5 s, longer than the whole clip, yet the position stays at the 0.25 s reached
  // by the two steps before the pause.
  Frames(20, Step);
  EXPECT_NEAR(s.Time(), 0.25f, 1e-4f);
  s.UnPause();
  EXPECT_TRUE(s.IsPlaying());
  // Five seconds long, so it is still sounding when Stop is called; the check after it shows that
  // Stop ends one-shots along with the main clip.
  s.PlayOneShot(Clip("boom", 5.0f));
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, OnlyALiveSourcePlaysAndPlayOnAwakePlaysOnEnable) {
  AudioSource& s = MakeSource(true);
  EXPECT_TRUE(s.IsPlaying());
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.IsPlaying());
  // Play on an inactive object does nothing: it does not start, and the count below stays at the
  // one voice from the first activation.
  s.Play();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(AudioRecorder::CountOf("hum"), 1);
  // Play on awake applies to each activation, not just the first, so a second voice is recorded.
  s.gameObject().SetActive(true);
  EXPECT_EQ(AudioRecorder::CountOf("hum"), 2);
}

TEST_F(AudioSourceTest, MasterVolumeStaysInRange) {
  engine::AudioListener::SetVolume(1.7f);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
  engine::AudioListener::SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
  engine::AudioListener::SetVolume(0.3f);
  MakeSource().Play();
  // The record keeps the master volume in a field of its own, next to the volume of the voice.
  EXPECT_FLOAT_EQ(AudioRecorder::Played().back().masterVolume, 0.3f);
}

}  // namespace
