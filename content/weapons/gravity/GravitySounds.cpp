/*
 * Computes two sounds sample by sample into a float buffer, levels it and wraps it in an
 * AudioClip. Each function keeps its clip in a local static filled by a lambda, so the first call
 * pays for the synthesis and later calls return the same shared clip. The black hole's phase and
 * noise filters carry state between samples, while the hum depends on time alone, which lets it
 * loop.
 */
#include "content/weapons/gravity/GravitySounds.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"

namespace {


}  // namespace

namespace GravitySounds {

std::shared_ptr<engine::AudioClip> BlackHoleOpen() {
  static auto clip = [] {
    const float length = 6.0f;
    const int n = static_cast<int>(length * synth::SampleRate);
    std::vector<float> s(static_cast<size_t>(n));
    synth::Noise noise(0xB1ACu);
    float phase = 0.0f, low = 0.0f, lower = 0.0f;
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / synth::SampleRate;
      // The swell below runs on k * 1.2, so it peaks at 2.5 s, is back to zero at 5 s and leaves
      // the last second silent.
      const float k = t / length;
      // Like the pull: nothing, strongest at half time, nothing again.
      const float pull = std::sin(engine::Pi * std::min(k * 1.2f, 1.0f));
      // Falls from 178 Hz to about 45 Hz; because it changes, the phase is summed step by step
      // instead of being computed from t.
      const float hz = 150.0f * std::exp(-k * 2.2f) + 28.0f;
      phase += engine::TwoPi * hz / synth::SampleRate;
      const float drone = std::sin(phase) + 0.5f * std::sin(phase * 0.5f) + 0.25f * std::sin(phase * 3.01f);
      const float white = noise.Next();
      low += 0.05f * (white - low);
      lower += 0.05f * (low - lower);
      s[static_cast<size_t>(i)] = (drone * 0.6f + lower * 5.0f) * pull * std::min(1.0f, t * 6.0f);
    }
    synth::Normalise(s, 0.85f);
    return engine::AudioClip::Create("blackHole", std::move(s), synth::SampleRate);
  }();
  return clip;
}

std::shared_ptr<engine::AudioClip> GravityHum() {
  static auto clip = [] {
    // Whole numbers of cycles of every partial and of the wobble in the clip's 2 s.
    const float length = 2.0f;
    const int n = static_cast<int>(length * synth::SampleRate);
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / synth::SampleRate;
      const float wobble = 0.75f + 0.25f * std::sin(engine::TwoPi * 3.0f * t);
      // Multiples of 0.5 Hz close the loop: 210.5 Hz makes 421 cycles in 2 s.
      const float hum = std::sin(engine::TwoPi * 70.0f * t) + 0.6f * std::sin(engine::TwoPi * 140.0f * t + 0.3f) +
                        0.35f * std::sin(engine::TwoPi * 210.5f * t) * std::sin(engine::TwoPi * 1.5f * t) +
                        0.15f * std::sin(engine::TwoPi * 421.0f * t);
      s[static_cast<size_t>(i)] = hum * wobble;
    }
    synth::Normalise(s, 0.7f);
    return engine::AudioClip::Create("gravityBeam", std::move(s), synth::SampleRate);
  }();
  return clip;
}

}  // namespace GravitySounds
