/*
 * Synthesises five ambience loops sample by sample. Each maker fills a buffer one second longer
 * than its loop, using noise from a fixed seed and one or more filters. Loop then folds the extra
 * second over the start, scales the result to a peak and wraps it in a clip. Noise and filters
 * carry state from one sample to the next, so samples have to be computed in order, and an added
 * noise draw changes all that follow. The public functions keep their clip in a function static
 * and hand out the same one each time.
 */
#include "content/sounds/AmbienceRecipes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"

namespace {

using synth::Noise;
constexpr float Rate = static_cast<float>(synth::SampleRate);
constexpr float TwoPi = 2.0f * engine::Pi;

/// A state-variable filter: low, band and high outputs of one input, cutoff set per sample.
struct Filter {
  // State carried between samples: a filter belongs to one continuous signal, and a new sound
  // needs a fresh one.
  float low = 0.0f, band = 0.0f;
  float damping = 1.0f;  // 2 / Q
  /// Returns the band-pass output; `low` and the high part are there too.
  float Band(float in, float cutoff) {
    // The recurrence turns unstable when f grows too large, so the cutoff is held between 10 Hz
    // and a fifth of the sample rate, 8820 Hz, where f is about 1.18. A cutoff of 250 Hz gives
    // about 0.036.
    const float f = 2.0f * std::sin(engine::Pi * std::clamp(cutoff, 10.0f, Rate * 0.2f) / Rate);
    // The order is part of the filter: low takes the previous band, high uses the new low, and
    // band then takes the new high.
    low += f * band;
    const float high = in - low - damping * band;
    band += f * high;
    lastHigh = high;
    return band;
  }
  // Kept so that surf and rain can mix in the high output after the call.
  float lastHigh = 0.0f;
};

/// Seconds of samples, plus a second more that is cross-faded over the start.
std::vector<float> Canvas(float seconds) { return std::vector<float>(static_cast<size_t>((seconds + 1.0f) * Rate), 0.0f); }

// Needs more than a second of samples, because length is unsigned and would wrap. For the 10
// second wind, 485100 samples become 441000: the new s[0] is the old s[441000], the very sample
// that followed the last one kept, so the jump back to the start is continuous.
std::shared_ptr<engine::AudioClip> Loop(const char* name, std::vector<float> s, float peak) {
  const size_t fade = static_cast<size_t>(Rate);
  const size_t length = s.size() - fade;
  for (size_t i = 0; i < fade; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(fade);
    // Equal power, as both halves are unrelated noise.
    s[i] = s[i] * std::sqrt(t) + s[length + i] * std::sqrt(1.0f - t);
  }
  // Cut only after the blend has read the tail, and normalised last, since adding two halves can
  // raise the peak.
  s.resize(length);
  synth::Normalise(s, peak);
  return engine::AudioClip::Create(name, std::move(s), synth::SampleRate);
}

float Time(size_t i) { return static_cast<float>(i) / Rate; }

std::shared_ptr<engine::AudioClip> MakeWind() {
  auto s = Canvas(10.0f);
  Noise noise(101);
  Filter filter;
  filter.damping = 0.9f;
  float brown = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = Time(i);
    // A leaky sum of noise, which favours low frequencies; the factor 0.995 pulls it back towards
    // zero so it cannot drift away.
    brown = brown * 0.995f + noise.Next() * 0.1f;
    // The product of two slow sines stays within -1 and 1, so wander runs from 0 to 1 and the
    // cutoff from 250 to 950 Hz.
    const float wander = 0.5f + 0.5f * std::sin(TwoPi * 0.13f * t) * std::sin(TwoPi * 0.047f * t + 1.0f);
    // Squaring keeps the swell low for longer and sharpens its peaks; the result lies between 0.35
    // and 1.
    const float gust = 0.35f + 0.65f * std::pow(0.5f + 0.5f * std::sin(TwoPi * 0.21f * t + std::sin(TwoPi * 0.07f * t)), 2.0f);
    s[i] = filter.Band(brown + noise.Next() * 0.05f, 250.0f + 700.0f * wander) * gust + filter.low * 0.3f;
  }
  return Loop("AmbienceWind", std::move(s), 0.6f);
}

std::shared_ptr<engine::AudioClip> MakeCityHum() {
  auto s = Canvas(12.0f);
  Noise noise(202);
  Filter rumble, car;
  rumble.damping = 1.4f;
  car.damping = 0.7f;
  // Two cars pass in the distance, each a swell of brighter noise over three seconds.
  const float passes[] = {2.5f, 8.0f};
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = Time(i);
    const float swell = 0.75f + 0.25f * std::sin(TwoPi * 0.09f * t);
    // The returned band is ignored on purpose: the rumble uses the low output that this call
    // updates.
    rumble.Band(noise.Next(), 180.0f);
    float sample = rumble.low * 2.2f * swell;
    for (float at : passes) {
      // Maps a pass to d = -1 to 1, so the cars sound from 1 to 4 s and from 6.5 to 9.5 s. The
      // spans do not overlap, which lets one filter serve both, and they stay clear of the first
      // second, where the loop is cross-faded.
      const float d = (t - at) / 1.5f;
      if (std::fabs(d) < 1.0f) {
        const float envelope = 0.5f + 0.5f * std::cos(engine::Pi * d);
        sample += car.Band(noise.Next(), 500.0f + 250.0f * d) * envelope * 0.6f;
      }
    }
    sample += 0.04f * std::sin(TwoPi * 50.0f * t) + 0.02f * std::sin(TwoPi * 100.0f * t);
    s[i] = sample;
  }
  return Loop("AmbienceCity", std::move(s), 0.55f);
}

std::shared_ptr<engine::AudioClip> MakeSurf() {
  auto s = Canvas(12.0f);
  Noise noise(303);
  Filter filter;
  filter.damping = 1.2f;
  // The 12 second loop must hold whole periods, so that the extra second has the same wave phase
  // as the start it is blended into.
  constexpr float Period = 6.0f;  // two waves a loop
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = Time(i);
    const float phase = std::fmod(t, Period) / Period;
    // Rolls in over the first 40 %, breaks, then hisses away.
    const float wave = phase < 0.4f ? std::pow(phase / 0.4f, 2.0f) : std::exp(-(phase - 0.4f) * 4.5f);
    // The cutoff follows the wave from 350 Hz at rest to 2950 Hz as it breaks, so louder water is
    // also brighter.
    const float cutoff = 350.0f + 2600.0f * wave;
    filter.Band(noise.Next(), cutoff);
    s[i] = filter.low * (0.15f + 0.85f * wave) + filter.lastHigh * 0.05f * wave;
  }
  return Loop("AmbienceSurf", std::move(s), 0.6f);
}

std::shared_ptr<engine::AudioClip> MakeRain() {
  auto s = Canvas(8.0f);
  Noise noise(404);
  Filter wash;
  wash.damping = 1.4f;
  for (size_t i = 0; i < s.size(); ++i) {
    wash.Band(noise.Next(), 3200.0f);
    s[i] = wash.lastHigh * 0.18f + wash.band * 0.25f;
  }
  // Drops: short pings of filtered noise, each its own pitch, hundreds a second.
  const size_t drops = static_cast<size_t>(Time(s.size()) * 260.0f);
  for (size_t d = 0; d < drops; ++d) {
    const size_t at = static_cast<size_t>(noise.Between(0.0f, static_cast<float>(s.size() - 400)));
    const float pitch = noise.Between(1800.0f, 5200.0f);
    const float loud = noise.Between(0.05f, 0.3f);
    Filter ping;
    ping.damping = 0.25f;
    for (size_t k = 0; k < 300 && at + k < s.size(); ++k) {
      const float envelope = std::exp(-static_cast<float>(k) / 45.0f);
      // Eight samples of noise strike the filter, and then zeros let it ring at its pitch, which
      // the low damping allows. By sample 300 the envelope has fallen to about 0.001, so stopping
      // there is not heard.
      s[at + k] += ping.Band(k < 8 ? noise.Next() : 0.0f, pitch) * envelope * loud * 4.0f;
    }
  }
  return Loop("AmbienceRain", std::move(s), 0.55f);
}

std::shared_ptr<engine::AudioClip> MakeMoonDrone() {
  auto s = Canvas(10.0f);
  Noise noise(505);
  Filter air;
  air.damping = 1.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = Time(i);
    // Slightly detuned partials beat slowly, the base's machinery breathing.
    float drone = std::sin(TwoPi * 41.0f * t) + 0.6f * std::sin(TwoPi * 61.7f * t) + 0.4f * std::sin(TwoPi * 82.3f * t) +
                  0.25f * std::sin(TwoPi * 123.0f * t + std::sin(TwoPi * 0.2f * t));
    // Swells between 0.6 and 1 once in 10 s. This and the partials all complete whole cycles in
    // the loop (61.7 Hz makes 617), so the tail meets the start in phase; new frequencies should
    // keep to steps of 0.1 Hz.
    drone *= 0.8f + 0.2f * std::sin(TwoPi * 0.1f * t);
    s[i] = drone * 0.3f + air.Band(noise.Next(), 900.0f) * 0.25f;
  }
  return Loop("AmbienceMoon", std::move(s), 0.5f);
}

}  // namespace

// The static is initialised on the first call only, so that call bears the whole synthesis. The
// other four functions work the same way.
std::shared_ptr<engine::AudioClip> AmbienceRecipes::Wind() {
  static const auto clip = MakeWind();
  return clip;
}
std::shared_ptr<engine::AudioClip> AmbienceRecipes::CityHum() {
  static const auto clip = MakeCityHum();
  return clip;
}
std::shared_ptr<engine::AudioClip> AmbienceRecipes::Surf() {
  static const auto clip = MakeSurf();
  return clip;
}
std::shared_ptr<engine::AudioClip> AmbienceRecipes::Rain() {
  static const auto clip = MakeRain();
  return clip;
}
std::shared_ptr<engine::AudioClip> AmbienceRecipes::MoonDrone() {
  static const auto clip = MakeMoonDrone();
  return clip;
}
