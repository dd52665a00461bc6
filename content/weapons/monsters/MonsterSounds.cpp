#include "content/weapons/monsters/MonsterSounds.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"

namespace {

/// A creature's voice: a buzzing throat tone (a few harmonics, its pitch gliding through
/// three points) roughened by a growl (fast level wobble), breath noise, and an earth
/// rumble that can lead in before the voice starts.
struct Voice {
  float seconds;
  float voiceStart;   // seconds of rumble alone before the voice
  float hz0, hz1, hz2;  // pitch at the voice's start, middle and end
  float growlHz;      // the throat's flutter
  float breath;       // level of the breath noise
  float rumble;       // level of the low earth rumble
  float slither;      // level of wet clicks (suckers, scales)
  unsigned seed;
};

std::shared_ptr<engine::AudioClip> Make(const std::string& name, const Voice& v) {
  const int n = static_cast<int>(v.seconds * synth::SampleRate);
  std::vector<float> s(static_cast<size_t>(n));
  synth::Noise noise(v.seed), clicks(v.seed * 31u + 7u);
  float phase = 0.0f, low = 0.0f, lower = 0.0f, breath = 0.0f, click = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / synth::SampleRate;
    const float white = noise.Next();
    low += 0.01f * (white - low);
    lower += 0.01f * (low - lower);
    breath += 0.12f * (white - breath);
    // The rumble swells in and stays under everything, fading at the end.
    const float rumbleEnv = std::min(1.0f, t / 0.4f) * std::clamp((v.seconds - t) / 0.8f, 0.0f, 1.0f);
    float out = lower * 14.0f * v.rumble * rumbleEnv;
    const float vt = t - v.voiceStart;
    const float voiceLength = v.seconds - v.voiceStart;
    if (vt >= 0.0f) {
      const float k = vt / voiceLength;
      const float hz = k < 0.5f ? v.hz0 + (v.hz1 - v.hz0) * k * 2.0f : v.hz1 + (v.hz2 - v.hz1) * (k - 0.5f) * 2.0f;
      phase += 2.0f * engine::Pi * hz / synth::SampleRate;
      const float throat = std::sin(phase) + 0.6f * std::sin(2.0f * phase + 0.3f) + 0.4f * std::sin(3.0f * phase + 1.1f) +
                           0.25f * std::sin(5.0f * phase);
      const float growl = 0.55f + 0.45f * std::sin(2.0f * engine::Pi * v.growlHz * t);
      const float env = std::min(1.0f, vt / 0.15f) * std::clamp((voiceLength - vt) / (0.45f * voiceLength), 0.0f, 1.0f);
      out += (throat * 0.45f * growl + breath * v.breath * growl) * env;
    }
    // Wet clicks: short bright bursts at random.
    if (v.slither > 0.0f && clicks.Next() > 1.0f - 2.0f * 18.0f / synth::SampleRate) click = 1.0f;
    click *= 0.996f;
    out += clicks.Next() * click * v.slither * rumbleEnv;
    s[static_cast<size_t>(i)] = out;
  }
  synth::Normalise(s, 0.9f);
  return engine::AudioClip::Create(name, std::move(s), synth::SampleRate);
}

}  // namespace

namespace MonsterSounds {

std::shared_ptr<engine::AudioClip> TentaclesMoan() {
  static auto clip = Make("tentaclesMoan", {4.0f, 0.3f, 48.0f, 70.0f, 40.0f, 9.0f, 1.2f, 0.4f, 0.35f, 0x7E47u});
  return clip;
}

std::shared_ptr<engine::AudioClip> SandwormRoar() {
  static auto clip = Make("sandwormRoar", {4.2f, 1.4f, 55.0f, 85.0f, 35.0f, 23.0f, 1.6f, 1.0f, 0.0f, 0x5A4Du});
  return clip;
}

std::shared_ptr<engine::AudioClip> MonsterFootstep() {
  static auto clip = Make("monsterFootstep", {0.9f, 0.0f, 42.0f, 30.0f, 22.0f, 3.0f, 0.3f, 1.4f, 0.0f, 0xF007u});
  return clip;
}

std::shared_ptr<engine::AudioClip> MonsterBeam() {
  static auto clip = Make("monsterBeam", {2.6f, 0.2f, 90.0f, 160.0f, 120.0f, 41.0f, 2.2f, 0.3f, 0.6f, 0xBEA4u});
  return clip;
}

std::shared_ptr<engine::AudioClip> MonsterPush() {
  static auto clip = Make("monsterPush", {0.5f, 0.5f, 30.0f, 30.0f, 30.0f, 1.0f, 0.0f, 1.2f, 0.5f, 0x9054u});
  return clip;
}

std::shared_ptr<engine::AudioClip> GojuRoar() {
  static auto clip = Make("gojuRoar", {2.6f, 0.1f, 70.0f, 110.0f, 52.0f, 31.0f, 2.0f, 0.5f, 0.0f, 0x604Au});
  return clip;
}

std::shared_ptr<engine::AudioClip> GojuThud() {
  static auto clip = Make("gojuThud", {0.35f, 0.0f, 60.0f, 45.0f, 38.0f, 4.0f, 0.2f, 1.0f, 0.0f, 0x7A0Du});
  return clip;
}

std::shared_ptr<engine::AudioClip> GojuFootstep() {
  static auto clip = Make("gojuFootstep", {0.7f, 0.0f, 36.0f, 28.0f, 20.0f, 3.0f, 0.4f, 1.6f, 0.0f, 0x60F0u});
  return clip;
}

std::shared_ptr<engine::AudioClip> GojuPound() {
  static auto clip = Make("gojuPound", {1.6f, 0.0f, 32.0f, 24.0f, 18.0f, 2.0f, 1.4f, 2.4f, 0.8f, 0x9B0Bu});
  return clip;
}

std::shared_ptr<engine::AudioClip> TripodShot() {
  // A bright electric zap: the pitch falls fast from high, with a buzzing flutter.
  static auto clip = synth::Clip("tripodShot", 0.45f, 0.85f, [noise = synth::Noise(0x7215u), phase = 0.0f](float t) mutable {
    const float hz = 1400.0f * std::exp(-t * 9.0f) + 160.0f;
    phase += 2.0f * engine::Pi * hz / synth::SampleRate;
    const float buzz = std::sin(phase) + 0.5f * std::sin(3.0f * phase) * std::sin(2.0f * engine::Pi * 60.0f * t);
    return (buzz * 0.7f + noise.Next() * 0.25f) * std::exp(-t * 7.0f);
  });
  return clip;
}

std::shared_ptr<engine::AudioClip> TripodBoltBlast() {
  static auto clip = Make("tripodBoltBlast", {1.2f, 0.0f, 48.0f, 34.0f, 26.0f, 6.0f, 2.4f, 2.0f, 0.9f, 0xB017u});
  return clip;
}

std::shared_ptr<engine::AudioClip> TripodStep() {
  // A hiss of hydraulics, then a metal clank with a ring.
  static auto clip = synth::Clip("tripodStep", 0.6f, 0.7f, [noise = synth::Noise(0x57E9u)](float t) mutable {
    const float hiss = noise.Next() * 0.35f * std::clamp(1.0f - t / 0.25f, 0.0f, 1.0f);
    const float c = t - 0.18f;
    const float clank = c < 0.0f ? 0.0f
                                 : (std::sin(2.0f * engine::Pi * 210.0f * c) + 0.6f * std::sin(2.0f * engine::Pi * 533.0f * c) +
                                    0.4f * std::sin(2.0f * engine::Pi * 47.0f * c)) * std::exp(-c * 11.0f);
    return hiss + clank;
  });
  return clip;
}

std::shared_ptr<engine::AudioClip> TripodDespawn() {
  // A long falling electric wail over a deep hum.
  static auto clip = synth::Clip("tripodDespawn", 2.2f, 0.85f, [phase = 0.0f, hum = 0.0f](float t) mutable {
    const float hz = 620.0f * std::exp(-t * 1.2f) + 70.0f;
    phase += 2.0f * engine::Pi * hz / synth::SampleRate;
    hum += 2.0f * engine::Pi * 55.0f / synth::SampleRate;
    const float env = std::min(1.0f, t / 0.1f) * std::clamp((2.2f - t) / 0.9f, 0.0f, 1.0f);
    return (std::sin(phase) * (0.6f + 0.4f * std::sin(2.0f * engine::Pi * 7.0f * t)) + 0.5f * std::sin(hum)) * env;
  });
  return clip;
}

}  // namespace MonsterSounds
