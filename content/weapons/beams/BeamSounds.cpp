#include "content/weapons/beams/BeamSounds.h"

#include <cmath>
#include <vector>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"

namespace BeamSounds {

std::shared_ptr<engine::AudioClip> ParticleBeamHum() {
  // Exactly 120 periods of 60 Hz in two seconds, so the loop joins without a click.
  static auto clip =
      synth::Clip("particleBeamHum", 2.0f, 0.6f, [noise = synth::Noise(0xBEA3u), low = 0.0f](float t) mutable {
        const float w = engine::TwoPi * 60.0f * t;
        const float hum = std::sin(w) + 0.5f * std::sin(2.0f * w) + 0.35f * std::sin(3.0f * w) + 0.2f * std::sin(5.0f * w);
        const float white = noise.Next();
        low += 0.25f * (white - low);
        const float crackle = noise.Next() > 0.998f ? noise.Between(-1.0f, 1.0f) : 0.0f;
        const float wobble = 0.8f + 0.2f * std::sin(engine::TwoPi * 3.0f * t);
        return hum * 0.35f * wobble + low * 0.25f + crackle * 0.5f;
      });
  return clip;
}

std::shared_ptr<engine::AudioClip> PortalWhoosh() {
  constexpr float total = 0.9f;
  static auto clip = synth::Clip(
      "portalWhoosh", total, 0.7f, [noise = synth::Noise(0x9071u), low = 0.0f, phase = 0.0f](float t) mutable {
        const float white = noise.Next();
        // A sweep of filtered noise with a tone bending down: through and out the other side.
        const float cut = 0.02f + 0.25f * std::sin(engine::Pi * t / total);
        low += cut * (white - low);
        phase += engine::TwoPi * (700.0f - 500.0f * t / total) / synth::SampleRate;
        const float envelope = std::sin(engine::Pi * t / total);
        return (low * 2.5f + std::sin(phase) * 0.25f * (1.0f + std::sin(40.0f * t))) * envelope;
      });
  return clip;
}

}  // namespace BeamSounds
