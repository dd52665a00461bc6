/*
 * Synthesises the balloon's two sounds sample by sample from noise and a sine tone. The generators
 * carry filter and phase state from one sample to the next, so samples must be produced in order;
 * each clip is made on the first call and shared afterwards.
 */
#include "content/weapons/balloons/BalloonSounds.h"

#include <cmath>
#include <vector>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"

namespace BalloonSounds {

std::shared_ptr<engine::AudioClip> Inflate() {
  constexpr float total = 0.45f;
  static auto clip = synth::Clip("balloonInflate", total, 0.5f,
                                 [noise = synth::Noise(0xBA11u), band = 0.0f, low = 0.0f](float t) mutable {
                                   const float white = noise.Next();
                                   // A hiss whose colour brightens as the balloon fills.
                                   const float cut = 0.08f + 0.3f * t / total;
                                   low += cut * (white - low);
                                   band = white - low;
                                   // Fades in over the first 1/12 second and out over the last
                                   // 1/14, so neither end clicks.
                                   return band * std::min(1.0f, t * 12.0f) * std::min(1.0f, (total - t) * 14.0f) *
                                          (0.5f + t / total);
                                 });
  return clip;
}

std::shared_ptr<engine::AudioClip> Pop() {
  static auto clip =
      synth::Clip("balloonPop", 0.25f, 0.8f, [noise = synth::Noise(0x9090u), phase = 0.0f](float t) mutable {
        // Summing the phase keeps the wave unbroken while the pitch falls from 500 Hz towards 80.
        phase += engine::TwoPi * (420.0f * std::exp(-t * 25.0f) + 80.0f) / synth::SampleRate;
        return noise.Next() * std::exp(-t * 60.0f) + std::sin(phase) * 0.6f * std::exp(-t * 35.0f);
      });
  return clip;
}

}  // namespace BalloonSounds
