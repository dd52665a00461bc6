#pragma once
// Building blocks shared by the game's synthesised sounds.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace synth {

/// Sample rate of every synthesised clip.
inline constexpr int SampleRate = 44100;

/// Its own generator (xorshift32), so that making sounds never moves the game's random sequence.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : _state(seed ? seed : 1u) {}
  /// Uniform in [-1, 1].
  float Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state) / 2147483647.5f - 1.0f;
  }
  /// Uniform in [a, b].
  float Between(float a, float b) { return a + (b - a) * (Next() * 0.5f + 0.5f); }

 private:
  std::uint32_t _state;
};

/// Scales the loudest sample to `peak`; silence stays silent.
inline void Normalise(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  if (loudest <= 0.0f) return;
  for (float& s : samples) s *= peak / loudest;
}

/// A clip of `seconds` whose samples come from `sample(t)`, called once a sample in order
/// (`t` in seconds from the start), then normalised to `peak`.
template <class Sample>
std::shared_ptr<engine::AudioClip> Clip(std::string name, float seconds, float peak, Sample sample) {
  std::vector<float> s(static_cast<std::size_t>(seconds * SampleRate));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = sample(static_cast<float>(i) / SampleRate);
  Normalise(s, peak);
  return engine::AudioClip::Create(std::move(name), std::move(s), SampleRate);
}

}  // namespace synth
