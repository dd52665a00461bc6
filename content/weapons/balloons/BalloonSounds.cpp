#include "content/weapons/balloons/BalloonSounds.h"

#include <cmath>
#include <vector>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"

namespace BalloonSounds {

std::shared_ptr<engine::AudioClip> Inflate() {
  static auto clip = [] {
    const float total = 0.45f;
    std::vector<float> s(static_cast<size_t>(total * synth::SampleRate));
    synth::Noise noise(0xBA11u);
    float band = 0.0f, low = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / synth::SampleRate;
      const float white = noise.Next();
      // A hiss whose colour brightens as the balloon fills.
      const float cut = 0.08f + 0.3f * t / total;
      low += cut * (white - low);
      band = white - low;
      s[i] = band * std::min(1.0f, t * 12.0f) * std::min(1.0f, (total - t) * 14.0f) * (0.5f + t / total);
    }
    synth::Normalise(s, 0.5f);
    return engine::AudioClip::Create("balloonInflate", std::move(s), synth::SampleRate);
  }();
  return clip;
}

std::shared_ptr<engine::AudioClip> Pop() {
  static auto clip = [] {
    const float total = 0.25f;
    std::vector<float> s(static_cast<size_t>(total * synth::SampleRate));
    synth::Noise noise(0x9090u);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / synth::SampleRate;
      phase += engine::TwoPi * (420.0f * std::exp(-t * 25.0f) + 80.0f) / synth::SampleRate;
      s[i] = noise.Next() * std::exp(-t * 60.0f) + std::sin(phase) * 0.6f * std::exp(-t * 35.0f);
    }
    synth::Normalise(s, 0.8f);
    return engine::AudioClip::Create("balloonPop", std::move(s), synth::SampleRate);
  }();
  return clip;
}

}  // namespace BalloonSounds
