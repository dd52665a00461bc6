#pragma once
#include "engine/audio/AudioGroup.h"

namespace engine {

/// The stage between the sources and the output: a volume and a mute per group, and a
/// limiter that keeps the sum of everything playing below full scale. Every frame the
/// audio module adds up what each voice will reach in the next moments (from its clip's
/// loudness envelope, its volume and its group's volume); when the sum would pass
/// `Headroom`, every voice is turned down together at once, and the gain comes back up
/// over `ReleaseSeconds` once the crowd has passed. Voices started within a frame are
/// counted as they start, so a burst of explosions never clips in its first frame.
class AudioMixer {
 public:
  /// The loudest the sum may get.
  static constexpr float Headroom = 0.89f;  // about -1 dBFS
  /// Seconds for the limiter to come back to full gain.
  static constexpr float ReleaseSeconds = 0.6f;
  /// How far ahead voices are measured: more than a frame, so a peak is seen before it plays.
  static constexpr float LookAheadSeconds = 0.05f;

  static void SetVolume(AudioGroup group, float volume);  // clamped to [0, 1]
  static float Volume(AudioGroup group);
  static void SetMute(AudioGroup group, bool mute);
  static bool Mute(AudioGroup group);
  /// What a voice of `group` is multiplied by now: group volume, mute and limiter.
  static float Gain(AudioGroup group);
  /// The limiter's own gain, in (0, 1].
  static float LimiterGain();

  /// The module's side: the frame's measured sum of voice levels (group volumes in,
  /// limiter out) and the real time since the last frame.
  static void Measure(float levelSum, float seconds);
  /// The module's side: a voice starts with this level; the limiter counts it at once.
  static void Admit(float level);
  /// Group volumes 1, nothing muted, full gain (tests).
  static void Reset();
};

}  // namespace engine
