/*
 * Turns the loudness of the playing voices into one shared gain. Measure replaces the running sum
 * once a frame and lets the limiter recover; Admit adds a starting voice to that sum and can only
 * lower the limiter. Gain combines the result with the group's volume and mute. All of it lives in
 * one static State.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

struct State {
  std::array<float, AudioGroupCount> volume{1.0f, 1.0f};
  std::array<bool, AudioGroupCount> mute{false, false};
  float limiter = 1.0f;
  float frameSum = 0.0f;  // the last measure plus what started since
};

State& Current() {
  static State state;
  return state;
}

size_t Index(AudioGroup g) { return std::clamp<size_t>(static_cast<size_t>(g), 0, AudioGroupCount - 1); }

// With the limiter at 1, a sum of 1.78 gives 0.89 / 1.78 = 0.5. A zero sum never passes the test,
// so it is never a divisor.
void Limit(State& s) {
  if (s.frameSum * s.limiter > AudioMixer::Headroom) s.limiter = AudioMixer::Headroom / s.frameSum;
}

}  // namespace

void AudioMixer::SetVolume(AudioGroup group, float volume) { Current().volume[Index(group)] = std::clamp(volume, 0.0f, 1.0f); }
float AudioMixer::Volume(AudioGroup group) { return Current().volume[Index(group)]; }
void AudioMixer::SetMute(AudioGroup group, bool mute) { Current().mute[Index(group)] = mute; }
bool AudioMixer::Mute(AudioGroup group) { return Current().mute[Index(group)]; }

float AudioMixer::Gain(AudioGroup group) {
  const State& s = Current();
  return s.mute[Index(group)] ? 0.0f : s.volume[Index(group)] * s.limiter;
}

float AudioMixer::LimiterGain() { return Current().limiter; }

// Recovery comes before Limit so that the sum has the last word: 0.06 s lifts 0.5 to 0.55, and an
// unchanged sum of 1.78 brings it back to 0.5.
void AudioMixer::Measure(float levelSum, float seconds) {
  State& s = Current();
  s.frameSum = std::max(levelSum, 0.0f);
  // Release: back towards full gain, but never past what the sum allows.
  if (seconds > 0.0f) s.limiter += (1.0f - s.limiter) * std::min(1.0f, seconds / ReleaseSeconds);
  Limit(s);
}

void AudioMixer::Admit(float level) {
  State& s = Current();
  s.frameSum += std::max(level, 0.0f);
  Limit(s);
}

void AudioMixer::Reset() { Current() = State{}; }

}  // namespace engine
