/*
 * Synthesises the sounds of moving earth, flowing water and a splash in code, with no audio assets
 * read here. The two loops are rendered a little longer than they play, folded by Seamless so that
 * they repeat without a click, and only then levelled and wrapped in a clip. The splash plays
 * once, so it skips the fold. Each clip is built on the first request and kept in a function-local
 * static, so later calls hand out the same shared object.
 */
#include "content/terrain/TerrainSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"

namespace {

using synth::Noise;
using synth::Normalise;

constexpr int Rate = synth::SampleRate;
constexpr float LoopSeconds = 2.0f;
constexpr float FadeSeconds = 0.25f;

/// Renders LoopSeconds plus a tail, then folds the tail over the start so the end runs
/// straight into the beginning.
std::vector<float> Seamless(std::vector<float> longer) {
  // The input must hold at least loop + fade samples, or the reads below run past its end; both
  // callers size their buffers from LoopSeconds + FadeSeconds.
  const auto loop = static_cast<size_t>(LoopSeconds * Rate);
  const auto fade = static_cast<size_t>(FadeSeconds * Rate);
  std::vector<float> out(longer.begin(), longer.begin() + static_cast<long>(loop));
  for (size_t i = 0; i < fade; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(fade);
    // At i = 0 the output is exactly longer[loop], the sample that followed the loop's last one,
    // so the wrap is continuous. The weights always sum to 1 and shift to the original start by
    // the end of the fade.
    out[i] = out[i] * t + longer[loop + i] * (1.0f - t);
  }
  return out;
}

std::shared_ptr<engine::AudioClip> MakeEarth() {
  const auto n = static_cast<size_t>((LoopSeconds + FadeSeconds) * Rate);
  std::vector<float> s(n, 0.0f);
  Noise noise(0xEA27Au);
  float brown = 0.0f, low = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / Rate;
    // A deep rumble: brown noise, low-passed, swelling slowly.
    brown = std::clamp(brown + noise.Next() * 0.06f, -1.0f, 1.0f) * 0.998f;
    low += (brown - low) * 0.05f;
    // The swell makes 3 whole cycles in 2 seconds and the 48 Hz hum 96, so the tail is in phase
    // with the start it is blended into. Changing LoopSeconds or either rate can break that.
    const float swell = 0.75f + 0.25f * std::sin(2.0f * engine::Pi * 1.5f * t);
    s[i] = low * swell + 0.25f * std::sin(2.0f * engine::Pi * 48.0f * t) * swell;
  }
  // Stones and clods knocking: short bursts of darker noise.
  for (int k = 0; k < 26; ++k) {
    const auto start = static_cast<size_t>(noise.Between(0.0f, LoopSeconds + FadeSeconds - 0.1f) * Rate);
    const float gain = noise.Between(0.15f, 0.45f);
    float smooth = 0.0f;
    // The latest start is 2.15 s and a burst lasts 0.08 s, so it fits in the 2.25 s buffer; the
    // check on n guards the end if these numbers change.
    for (size_t i = 0; i < static_cast<size_t>(0.08f * Rate) && start + i < n; ++i) {
      const float t = static_cast<float>(i) / Rate;
      smooth += (noise.Next() - smooth) * 0.18f;
      s[start + i] += smooth * gain * std::exp(-t * 45.0f);
    }
  }
  auto loop = Seamless(std::move(s));
  // Levelling comes after the fold, since the crossfade can alter the peak.
  Normalise(loop, 0.55f);
  return engine::AudioClip::Create("terrainModify", std::move(loop), Rate);
}

std::shared_ptr<engine::AudioClip> MakeWater() {
  const auto n = static_cast<size_t>((LoopSeconds + FadeSeconds) * Rate);
  std::vector<float> s(n, 0.0f);
  Noise noise(0x3A7E2u);
  float a = 0.0f, b = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    // The jet's hiss: white noise band-passed by two one-pole filters.
    const float white = noise.Next();
    a += (white - a) * 0.35f;
    b += (a - b) * 0.08f;
    // Subtracting the slower filter from the faster one removes the lows they share and leaves the
    // middle band.
    s[i] = (a - b) * 0.5f;
  }
  // Bubbles: little rising chirps that die away quickly.
  for (int k = 0; k < 70; ++k) {
    const auto start = static_cast<size_t>(noise.Between(0.0f, LoopSeconds + FadeSeconds - 0.06f) * Rate);
    const float f0 = noise.Between(350.0f, 1100.0f);
    const float gain = noise.Between(0.1f, 0.35f);
    float phase = 0.0f;
    for (size_t i = 0; i < static_cast<size_t>(0.05f * Rate) && start + i < n; ++i) {
      const float t = static_cast<float>(i) / Rate;
      // Phase is accumulated per sample so the pitch can rise smoothly: by 0.05 s the factor is
      // 1.6, taking a 350 Hz bubble to 560 Hz.
      phase += 2.0f * engine::Pi * f0 * (1.0f + 12.0f * t) / Rate;
      s[start + i] += std::sin(phase) * gain * std::exp(-t * 70.0f);
    }
  }
  auto loop = Seamless(std::move(s));
  Normalise(loop, 0.5f);
  return engine::AudioClip::Create("waterModify", std::move(loop), Rate);
}

}  // namespace

std::shared_ptr<engine::AudioClip> TerrainSounds::EarthLoop() {
  static const std::shared_ptr<engine::AudioClip> clip = MakeEarth();
  return clip;
}

std::shared_ptr<engine::AudioClip> TerrainSounds::WaterLoop() {
  static const std::shared_ptr<engine::AudioClip> clip = MakeWater();
  return clip;
}

std::shared_ptr<engine::AudioClip> TerrainSounds::Splash() {
  // A slap on the surface and the spray falling back: a bright burst over a dull thump.
  static const std::shared_ptr<engine::AudioClip> clip = [] {
    const int n = static_cast<int>(0.9f * Rate);
    std::vector<float> s(static_cast<size_t>(n));
    Noise noise(0x5A1Cu);
    float low = 0.0f, bright = 0.0f;
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / Rate;
      const float w = noise.Next();
      low += 0.02f * (w - low);
      bright += 0.35f * (w - bright);
      const float spray = std::exp(-t * 5.0f) * (0.6f + 0.4f * std::sin(t * 90.0f));
      // The thump fades faster than the spray: at 0.3 s their envelopes are about 0.07 and 0.22
      // before the flutter. The factor 5 makes up for the level lost in the heavy low-pass.
      s[static_cast<size_t>(i)] = low * 5.0f * std::exp(-t * 9.0f) + bright * 0.6f * spray;
    }
    Normalise(s, 0.8f);
    return engine::AudioClip::Create("splash", std::move(s), Rate);
  }();
  return clip;
}
