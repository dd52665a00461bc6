/*
 * Synthesises the sounds of the C4 charge, the firework and the antimatter pull, each with its own
 * sample loop. Each function runs its lambda once, on the first call, and keeps the clip in a
 * static local that later calls share. The loops mix decaying noise and sines, fade the tail to
 * silence and level the result before wrapping it in a clip. The firework and antimatter clips
 * have two stages, switching at a fixed time.
 */
#include "content/weapons/explosives/PlacedExplosiveSounds.h"

#include <cmath>
#include <vector>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"

namespace {


// A zero-filled buffer whose length is cut down to a whole number of samples.
std::vector<float> Samples(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * synth::SampleRate)); }
float TimeOf(size_t i) { return static_cast<float>(i) / synth::SampleRate; }

}  // namespace

namespace PlacedExplosiveSounds {

std::shared_ptr<engine::AudioClip> C4Explosion() {
  static auto clip = [] {
    auto s = Samples(1.4f);
    synth::Noise noise(0xC4C4u);
    float low = 0.0f, lower = 0.0f, phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
      const float t = TimeOf(i);
      const float white = noise.Next();
      low += 0.06f * (white - low);
      lower += 0.06f * (low - lower);
      // The thump starts at 130 Hz and settles towards 70 Hz.
      phase += engine::TwoPi * (70.0f + 60.0f * std::exp(-t * 9.0f)) / synth::SampleRate;
      const float fade = std::min(1.0f, (1.4f - t) * 6.0f);
      s[i] = (white * 0.8f * std::exp(-t * 30.0f) + lower * 7.0f * std::exp(-t * 3.2f) +
              std::sin(phase) * std::exp(-t * 8.0f)) *
             fade;
    }
    synth::Normalise(s, 0.9f);
    return engine::AudioClip::Create("c4Explosion", std::move(s), synth::SampleRate);
  }();
  return clip;
}

std::shared_ptr<engine::AudioClip> FireworkBurst() {
  static auto clip = [] {
    const float whistle = 0.55f, total = 2.2f;
    auto s = Samples(total);
    synth::Noise noise(0xF1EEu);
    float phase = 0.0f, low = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
      const float t = TimeOf(i);
      float v = 0.0f;
      if (t < whistle) {
        // The climb: a thin whistle sliding up.
        phase += engine::TwoPi * (900.0f + 1400.0f * t / whistle) / synth::SampleRate;
        v = std::sin(phase) * 0.25f * std::min(1.0f, t * 20.0f);
      } else {
        // Time since the bang, so the decays below start at full strength when the whistle stops.
        const float b = t - whistle;
        const float white = noise.Next();
        low += 0.1f * (white - low);
        v = white * 0.9f * std::exp(-b * 22.0f) + low * 3.0f * std::exp(-b * 4.0f);
        // Crackle: sparse loud clicks dying away.
        if (noise.Next() > 0.996f - 0.002f * std::exp(-b * 2.0f)) v += noise.Between(-0.6f, 0.6f) * std::exp(-b * 1.6f);
      }
      s[i] = v * std::min(1.0f, (total - t) * 5.0f);
    }
    synth::Normalise(s, 0.85f);
    return engine::AudioClip::Create("fireworkBurst", std::move(s), synth::SampleRate);
  }();
  return clip;
}

std::shared_ptr<engine::AudioClip> AntimatterPull() {
  static auto clip = [] {
    // The pull lasts as long as the _length of 5.0 set in AntimatterTemplate. Change both
    // together, or the whump will no longer fall at the end of the pull.
    const float pull = 5.0f, total = 6.2f;
    auto s = Samples(total);
    synth::Noise noise(0xA7A7u);
    float a = 0.0f, b = 0.0f, boom = 0.0f, low = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
      const float t = TimeOf(i);
      float v = 0.0f;
      if (t < pull) {
        const float rise = t / pull;
        // Squaring holds most of the climb back for the end: 55 Hz at the start, 75 Hz halfway and
        // 135 Hz at the finish.
        const float hz = 55.0f + 80.0f * rise * rise;
        a += engine::TwoPi * hz / synth::SampleRate;
        // A second voice, tuned 0.7% sharp and swayed by up to 2%, drifts against the first and
        // makes the hum waver.
        b += engine::TwoPi * hz * 1.007f * (1.0f + 0.02f * std::sin(t * 9.0f)) / synth::SampleRate;
        v = (std::sin(a) + 0.6f * std::sin(2.0f * b) + 0.25f * std::sin(3.0f * a)) * (0.2f + 0.5f * rise) *
            std::min(1.0f, t * 4.0f);
      } else {
        const float d = t - pull;
        const float white = noise.Next();
        low += 0.03f * (white - low);
        boom += engine::TwoPi * (45.0f + 50.0f * std::exp(-d * 6.0f)) / synth::SampleRate;
        v = std::sin(boom) * 1.4f * std::exp(-d * 3.0f) + low * 8.0f * std::exp(-d * 2.5f);
      }
      s[i] = v * std::min(1.0f, (total - t) * 4.0f);
    }
    synth::Normalise(s, 0.9f);
    return engine::AudioClip::Create("antimatterPull", std::move(s), synth::SampleRate);
  }();
  return clip;
}

}  // namespace PlacedExplosiveSounds
