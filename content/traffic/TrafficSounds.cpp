/*
 * Computes two one-shot sounds sample by sample from seeded noise, shaped by decaying
 * exponentials; the explosion adds sine waves. Each clip is a static local filled by a lambda, so
 * the first call does the work and later calls return the same shared clip.
 */
#include "content/traffic/TrafficSounds.h"

#include <cmath>
#include <vector>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"

namespace TrafficSounds {

std::shared_ptr<engine::AudioClip> CarExplosion() {
  static auto clip = [] {
    const float seconds = 1.8f;
    const int n = static_cast<int>(seconds * synth::SampleRate);
    std::vector<float> s(static_cast<size_t>(n));
    synth::Noise noise(0xCA7Bu);
    float low = 0.0f, lower = 0.0f;
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / synth::SampleRate;
      const float white = noise.Next();
      // Each step goes 6% of the way to its input. Two such filters in a row leave just the deep
      // rumble, much quieter than the noise, hence the factor 5 in the mix.
      low += 0.06f * (white - low);
      lower += 0.06f * (low - lower);
      // Body panels ringing: two inharmonic partials that die away fast.
      const float ring = std::sin(2.0f * engine::Pi * 430.0f * t) * 0.35f + std::sin(2.0f * engine::Pi * 1170.0f * t) * 0.2f;
      // Full level until the last sixth of a second, then a straight line to zero, so the rumble
      // does not end in a click.
      const float fadeOut = std::min(1.0f, (seconds - t) * 6.0f);
      s[static_cast<size_t>(i)] = (white * 0.6f * std::exp(-t * 22.0f) + ring * std::exp(-t * 9.0f) +
                                   lower * 5.0f * std::exp(-t * 2.4f) +
                                   std::sin(2.0f * engine::Pi * 70.0f * t) * 0.8f * std::exp(-t * 6.0f)) *
                                  fadeOut;
    }
    synth::Normalise(s, 0.85f);
    return engine::AudioClip::Create("carExplosion", std::move(s), synth::SampleRate);
  }();
  return clip;
}

std::shared_ptr<engine::AudioClip> PropBreak() {
  static auto clip = [] {
    const float seconds = 0.45f;
    const int n = static_cast<int>(seconds * synth::SampleRate);
    std::vector<float> s(static_cast<size_t>(n));
    synth::Noise noise(0xB0Bu);
    float band = 0.0f;
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / synth::SampleRate;
      const float white = noise.Next();
      // `band` keeps the low part of the noise, so white - band is the bright crunch. The low
      // thump dies away faster, at 30 against 9.
      band += 0.3f * (white - band);
      // Rattles: short bursts every 40 ms or so.
      const float rattle = std::fmod(t, 0.043f) < 0.006f ? 1.0f : 0.25f;
      s[static_cast<size_t>(i)] = (white - band) * rattle * std::exp(-t * 9.0f) + band * 1.5f * std::exp(-t * 30.0f);
    }
    synth::Normalise(s, 0.7f);
    return engine::AudioClip::Create("propBreak", std::move(s), synth::SampleRate);
  }();
  return clip;
}

}  // namespace TrafficSounds
