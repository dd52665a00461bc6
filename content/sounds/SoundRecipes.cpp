/*
 * Synthesises the click, the score chime and the building-break crunches as float samples, scales
 * each to a set peak and hands it to AudioClip::Create. The public getters hold their clips in
 * function-local statics, so the first call does the synthesis and later calls return the same
 * objects. Prepare calls all three getters, which moves that cost to a moment of the caller's
 * choosing. Noise comes from generators with fixed seeds.
 */
#include "content/sounds/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"

namespace {

using synth::Noise;
using synth::Normalise;

constexpr float Rate = static_cast<float>(SoundRecipes::SampleRate);


std::shared_ptr<engine::AudioClip> MakeClick() {
  const int n = static_cast<int>(0.045f * Rate);
  std::vector<float> s(static_cast<size_t>(n));
  Noise noise(7);
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / Rate;
    // A falling blip with a tick of noise at its front.
    const float freq = 2300.0f - 900.0f * std::min(1.0f, t / 0.02f);
    const float tone = std::sin(2.0f * engine::Pi * freq * t) * std::exp(-t * 110.0f);
    // The tick fades to a third in about 1 ms and the tone in about 9 ms, so the noise colours
    // only the onset.
    const float tick = noise.Next() * std::exp(-t * 900.0f) * 0.5f;
    s[static_cast<size_t>(i)] = tone + tick;
  }
  Normalise(s, 0.6f);
  return engine::AudioClip::Create("buttonClick", std::move(s), SoundRecipes::SampleRate);
}

std::shared_ptr<engine::AudioClip> MakeBuildingBreak(int variant) {
  // Each variant gets its own non-zero seed. All later draws share this generator, so adding,
  // removing or reordering one changes everything drawn after it.
  Noise noise(0x9E3779B9u * static_cast<std::uint32_t>(variant + 1));
  const float length = noise.Between(0.75f, 1.05f);
  const int n = static_cast<int>(length * Rate);
  std::vector<float> s(static_cast<size_t>(n), 0.0f);

  // The thump: a low sine that sinks in pitch, with a soft attack so it does not click.
  const float thumpStart = noise.Between(70.0f, 95.0f);
  const float thumpEnd = noise.Between(35.0f, 45.0f);
  float phase = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / Rate;
    const float freq = thumpEnd + (thumpStart - thumpEnd) * std::exp(-t * 9.0f);
    // Adding up the phase keeps the sine continuous while its frequency falls from sample to
    // sample.
    phase += 2.0f * engine::Pi * freq / Rate;
    const float envelope = std::min(1.0f, t / 0.004f) * std::exp(-t * 7.0f);
    s[static_cast<size_t>(i)] += 0.9f * std::sin(phase) * envelope;
  }

  // The crunch: grains of noise, each through a low-pass of its own cutoff, thinning out
  // as the rubble settles.
  const int grains = 14 + variant * 3;
  for (int g = 0; g < grains; ++g) {
    const float spread = static_cast<float>(g) / static_cast<float>(grains);
    // Squaring the spread crowds grains towards the front: halfway through the grains the offset
    // is only a quarter of its range. The latest start is length - 0.18 s and the longest grain
    // 0.18 s, so grains fit inside the clip.
    const float start = noise.Between(0.0f, 0.12f) + spread * spread * (length - 0.3f);
    const float duration = noise.Between(0.04f, 0.18f);
    const float cutoff = noise.Between(500.0f, 3500.0f) * (1.0f - 0.5f * spread);
    const float gain = noise.Between(0.35f, 0.8f) * (1.0f - 0.6f * spread);
    // One-pole smoothing factor for the cutoff: 500 Hz gives about 0.07, 3500 Hz about 0.39.
    const float alpha = 1.0f - std::exp(-2.0f * engine::Pi * cutoff / Rate);
    float lowPassed = 0.0f, smoother = 0.0f;
    const int first = static_cast<int>(start * Rate);
    const int count = static_cast<int>(duration * Rate);
    for (int k = 0; k < count && first + k < n; ++k) {
      const float t = static_cast<float>(k) / Rate;
      lowPassed += alpha * (noise.Next() - lowPassed);
      smoother += alpha * (lowPassed - smoother);  // two poles: a duller, heavier grain
      // Dividing by the duration brings long and short grains alike down to about 2% (e^-4) at
      // their end.
      const float envelope = std::min(1.0f, t / 0.002f) * std::exp(-t * 4.0f / duration);
      s[static_cast<size_t>(first + k)] += gain * 2.5f * smoother * envelope;
    }
  }

  // Fade the tail so the clip ends in silence.
  const int tail = static_cast<int>(0.05f * Rate);
  // Counts back from the last sample, which becomes exactly zero.
  for (int k = 0; k < tail && k < n; ++k) s[static_cast<size_t>(n - 1 - k)] *= static_cast<float>(k) / static_cast<float>(tail);
  Normalise(s, 0.85f);
  return engine::AudioClip::Create("buildingBreak" + std::to_string(variant + 1), std::move(s), SoundRecipes::SampleRate);
}

/// Points reaching the counter: two bright bell notes a fifth apart, the second ringing on.
std::shared_ptr<engine::AudioClip> MakeScoreChime() {
  return synth::Clip("scoreChime", 0.42f, 0.5f, [](float t) {
    auto bell = [t](float start, float freq, float decay) {
      const float u = t - start;
      // Keeps the second note silent until its start time.
      if (u < 0.0f) return 0.0f;
      const float attack = std::min(1.0f, u / 0.003f);
      const float body = std::sin(2.0f * engine::Pi * freq * u) + 0.35f * std::sin(2.0f * engine::Pi * freq * 2.76f * u) *
                                                                     std::exp(-u * 30.0f);
      return attack * body * std::exp(-u * decay);
    };
    // The second note enters at 65 ms, when the first has decayed to about 16%.
    return 0.8f * bell(0.0f, 1318.5f, 28.0f) + bell(0.065f, 1975.5f, 11.0f);
  });
}

}  // namespace

std::shared_ptr<engine::AudioClip> SoundRecipes::ScoreChime() {
  static const std::shared_ptr<engine::AudioClip> chime = MakeScoreChime();
  return chime;
}

std::shared_ptr<engine::AudioClip> SoundRecipes::ButtonClick() {
  static const std::shared_ptr<engine::AudioClip> click = MakeClick();
  return click;
}

const std::vector<std::shared_ptr<engine::AudioClip>>& SoundRecipes::BuildingBreaks() {
  static const std::vector<std::shared_ptr<engine::AudioClip>> clips = [] {
    std::vector<std::shared_ptr<engine::AudioClip>> out;
    for (int i = 0; i < BuildingBreakCount; ++i) out.push_back(MakeBuildingBreak(i));
    return out;
  }();
  return clips;
}

void SoundRecipes::Prepare() {
  ButtonClick();
  ScoreChime();
  BuildingBreaks();
}
