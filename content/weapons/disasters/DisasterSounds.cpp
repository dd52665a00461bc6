#include "content/weapons/disasters/DisasterSounds.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"

namespace {

struct Recipe {
  float seconds;
  float attack;     // seconds to full level
  float release;    // seconds of the fade at the end
  float lowCut;     // one-pole low-pass of the body noise (smaller is darker)
  float bodyLevel;  // of the low-passed noise
  float hissLevel;  // of the bright noise (surf, fire)
  float hissCut;    // low-pass of the hiss
  float toneHz;     // a sine under it all; 0 for none
  float toneSlide;  // the tone's pitch at the end, as a fraction of its start
  float cracks;     // rock cracks per second
  float swellHz;    // slow level wobble (surf, rumble); 0 for none
  unsigned seed;
};

std::shared_ptr<engine::AudioClip> Make(const std::string& name, const Recipe& r) {
  const int n = static_cast<int>(r.seconds * synth::SampleRate);
  std::vector<float> s(static_cast<size_t>(n));
  synth::Noise noise(r.seed), crackNoise(r.seed * 7u + 3u);
  float low = 0.0f, lower = 0.0f, hiss = 0.0f, phase = 0.0f, crack = 0.0f;
  const float crackChance = r.cracks / synth::SampleRate;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / synth::SampleRate;
    const float white = noise.Next();
    low += r.lowCut * (white - low);
    lower += r.lowCut * (low - lower);
    hiss += r.hissCut * (white - hiss);
    const float env = std::min(1.0f, t / std::max(r.attack, 1e-3f)) * std::clamp((r.seconds - t) / std::max(r.release, 1e-3f), 0.0f, 1.0f);
    const float swell = r.swellHz > 0.0f ? 0.65f + 0.35f * std::sin(2.0f * engine::Pi * r.swellHz * t) : 1.0f;
    const float hz = r.toneHz * (1.0f + (r.toneSlide - 1.0f) * t / r.seconds);
    phase += 2.0f * engine::Pi * hz / synth::SampleRate;
    // A crack: a short burst of bright noise that dies in a few milliseconds.
    if (r.cracks > 0.0f && (crackNoise.Next() * 0.5f + 0.5f) < crackChance) crack = 1.0f;
    crack *= 0.9992f;
    s[static_cast<size_t>(i)] = (lower * r.bodyLevel * swell + hiss * r.hissLevel * swell +
                                 (r.toneHz > 0.0f ? std::sin(phase) * 0.5f : 0.0f) + crackNoise.Next() * crack * 0.6f) *
                                env;
  }
  synth::Normalise(s, 0.9f);
  return engine::AudioClip::Create(name, std::move(s), synth::SampleRate);
}

}  // namespace

namespace DisasterSounds {

std::shared_ptr<engine::AudioClip> EarthquakeRumble() {
  static auto clip = Make("earthquakeRumble", {5.0f, 0.6f, 1.2f, 0.012f, 9.0f, 0.0f, 0.1f, 38.0f, 0.8f, 3.0f, 1.3f, 0xE4A7u});
  return clip;
}

std::shared_ptr<engine::AudioClip> TsunamiRoar() {
  static auto clip = Make("tsunamiRoar", {5.0f, 1.5f, 1.5f, 0.03f, 4.0f, 1.6f, 0.18f, 0.0f, 1.0f, 0.0f, 0.45f, 0x75A1u});
  return clip;
}

std::shared_ptr<engine::AudioClip> VolcanoRise() {
  static auto clip = Make("volcanoRise", {5.5f, 1.0f, 1.5f, 0.01f, 10.0f, 0.0f, 0.1f, 30.0f, 1.6f, 1.5f, 0.7f, 0x7011u});
  return clip;
}

std::shared_ptr<engine::AudioClip> VolcanoFire() {
  static auto clip = Make("volcanoFire", {1.4f, 0.02f, 0.9f, 0.04f, 5.0f, 1.2f, 0.3f, 70.0f, 0.4f, 0.0f, 0.0f, 0xF12Eu});
  return clip;
}

}  // namespace DisasterSounds
