#include "content/weapons/aircraft/AircraftSounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"

namespace AircraftSounds {
namespace {

/// A noise burst through a one-pole low pass whose cut-off runs from `cut0` to `cut1`, with
/// a sine thump of `thumpHz` under it and an exponential fall of `decay`.
std::shared_ptr<engine::AudioClip> Bang(const char* name, unsigned seed, float total, float cut0, float cut1,
                                        float thumpHz, float decay, float peak) {
  std::vector<float> s(static_cast<size_t>(total * synth::SampleRate));
  synth::Noise noise(seed);
  float low = 0.0f, phase = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / synth::SampleRate;
    const float k = t / total;
    low += (cut0 + (cut1 - cut0) * k) * (noise.Next() - low);
    phase += 6.2831853f * thumpHz * (1.0f - 0.5f * k) / synth::SampleRate;
    const float env = std::exp(-t * decay) * std::min(1.0f, t * 400.0f);
    s[i] = (low * 1.4f + std::sin(phase) * 0.8f) * env;
  }
  synth::Normalise(s, peak);
  return engine::AudioClip::Create(name, std::move(s), synth::SampleRate);
}

}  // namespace

std::shared_ptr<engine::AudioClip> SamLaunch() {
  static auto clip = [] {
    const float total = 1.1f;
    std::vector<float> s(static_cast<size_t>(total * synth::SampleRate));
    synth::Noise noise(0x5A31u);
    float low = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / synth::SampleRate;
      // The rocket's roar brightens while it gets going, then fades into the distance.
      const float cut = 0.05f + 0.25f * std::min(1.0f, t * 3.0f);
      low += cut * (noise.Next() - low);
      const float env = std::min(1.0f, t * 30.0f) * std::exp(-t * 2.2f);
      s[i] = low * env;
    }
    synth::Normalise(s, 0.6f);
    return engine::AudioClip::Create("samLaunch", std::move(s), synth::SampleRate);
  }();
  return clip;
}

std::shared_ptr<engine::AudioClip> SamExplosion() {
  static auto clip = Bang("samExplosion", 0x5A32u, 0.7f, 0.5f, 0.05f, 90.0f, 7.0f, 0.75f);
  return clip;
}

std::shared_ptr<engine::AudioClip> SamSiteExplosion() {
  static auto clip = Bang("samSiteExplosion", 0x5A33u, 1.4f, 0.3f, 0.02f, 55.0f, 3.5f, 0.9f);
  return clip;
}

}  // namespace AircraftSounds
