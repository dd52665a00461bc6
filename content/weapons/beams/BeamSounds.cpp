#include "content/weapons/beams/BeamSounds.h"

#include <cmath>
#include <vector>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"

namespace BeamSounds {

std::shared_ptr<engine::AudioClip> ParticleBeamHum() {
  static auto clip = [] {
    // Exactly 120 periods of 60 Hz in two seconds, so the loop joins without a click.
    const float total = 2.0f;
    std::vector<float> s(static_cast<size_t>(total * synth::SampleRate));
    synth::Noise noise(0xBEA3u);
    float low = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / synth::SampleRate;
      const float w = engine::TwoPi * 60.0f * t;
      const float hum = std::sin(w) + 0.5f * std::sin(2.0f * w) + 0.35f * std::sin(3.0f * w) + 0.2f * std::sin(5.0f * w);
      const float white = noise.Next();
      low += 0.25f * (white - low);
      const float crackle = noise.Next() > 0.998f ? noise.Between(-1.0f, 1.0f) : 0.0f;
      const float wobble = 0.8f + 0.2f * std::sin(engine::TwoPi * 3.0f * t);
      s[i] = hum * 0.35f * wobble + low * 0.25f + crackle * 0.5f;
    }
    synth::Normalise(s, 0.6f);
    return engine::AudioClip::Create("particleBeamHum", std::move(s), synth::SampleRate);
  }();
  return clip;
}

std::shared_ptr<engine::AudioClip> PortalWhoosh() {
  static auto clip = [] {
    const float total = 0.9f;
    std::vector<float> s(static_cast<size_t>(total * synth::SampleRate));
    synth::Noise noise(0x9071u);
    float low = 0.0f, phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / synth::SampleRate;
      const float white = noise.Next();
      // A sweep of filtered noise with a tone bending down: through and out the other side.
      const float cut = 0.02f + 0.25f * std::sin(engine::Pi * t / total);
      low += cut * (white - low);
      phase += engine::TwoPi * (700.0f - 500.0f * t / total) / synth::SampleRate;
      const float envelope = std::sin(engine::Pi * t / total);
      s[i] = (low * 2.5f + std::sin(phase) * 0.25f * (1.0f + std::sin(40.0f * t))) * envelope;
    }
    synth::Normalise(s, 0.7f);
    return engine::AudioClip::Create("portalWhoosh", std::move(s), synth::SampleRate);
  }();
  return clip;
}

}  // namespace BeamSounds
