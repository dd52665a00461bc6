/*
 * Synthesises four blast sounds by mixing a bright noise crack, a low rumble and a sliding sine
 * thump, each dying away at its own rate. The public functions differ in the recipe they pass to
 * the shared mixer. Each keeps its clip in a static local, so the samples are computed on the
 * first call and later calls share the same clip.
 */
#include "content/weapons/explosives/ExplosiveSounds.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"

namespace {

struct Recipe {
  float seconds;      // length
  float crackDecay;   // per second, of the bright noise burst
  float rumbleDecay;  // per second, of the low-passed noise
  float rumbleCut;    // one-pole low-pass coefficient (0..1, smaller is darker)
  float thumpHz;      // start pitch of the sine thump, sliding down
  float thumpDecay;
  float swell;        // seconds the rumble takes to reach full level
  unsigned seed;
};

std::shared_ptr<engine::AudioClip> Make(const std::string& name, const Recipe& r) {
  const int n = static_cast<int>(r.seconds * synth::SampleRate);
  std::vector<float> s(static_cast<size_t>(n));
  synth::Noise noise(r.seed);
  float low = 0.0f, lower = 0.0f, phase = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / synth::SampleRate;
    const float white = noise.Next();
    // Two passes of the same low-pass darken the rumble more steeply than one would. The factor of
    // 6 in the mix makes up for the level they take away.
    low += r.rumbleCut * (white - low);
    lower += r.rumbleCut * (low - lower);
    const float swell = r.swell > 0.0f ? std::min(1.0f, t / r.swell) : 1.0f;
    // The pitch falls towards 35% of its start, so 90 Hz slides towards 31.5 Hz. Adding each step
    // to a running phase keeps the sine continuous while the pitch changes.
    const float hz = r.thumpHz * (0.35f + 0.65f * std::exp(-t * 6.0f));
    phase += 2.0f * engine::Pi * hz / synth::SampleRate;
    // Brings the last 0.125 s down to silence, so the clip does not end in a click.
    const float fadeOut = std::min(1.0f, (r.seconds - t) * 8.0f);
    s[static_cast<size_t>(i)] = (white * 0.5f * std::exp(-t * r.crackDecay) +
                                 lower * 6.0f * swell * std::exp(-t * r.rumbleDecay) +
                                 std::sin(phase) * 0.9f * std::exp(-t * r.thumpDecay)) *
                                fadeOut;
  }
  // Levelling comes last, so the weights in the mix set the balance between the layers, not the
  // final loudness.
  synth::Normalise(s, 0.9f);
  return engine::AudioClip::Create(name, std::move(s), synth::SampleRate);
}

}  // namespace

namespace ExplosiveSounds {

std::shared_ptr<engine::AudioClip> BombExplosion() {
  static auto clip = Make("bombExplosion", {1.6f, 18.0f, 2.8f, 0.05f, 90.0f, 7.0f, 0.0f, 0xB0B1u});
  return clip;
}

std::shared_ptr<engine::AudioClip> NukeExplosion() {
  static auto clip = Make("nukeExplosion", {4.5f, 6.0f, 0.8f, 0.02f, 55.0f, 1.6f, 0.35f, 0x4B4Eu});
  return clip;
}

std::shared_ptr<engine::AudioClip> MeteorImpact() {
  static auto clip = Make("meteorImpact", {2.2f, 10.0f, 1.8f, 0.035f, 70.0f, 4.0f, 0.05f, 0x3E7Eu});
  return clip;
}

std::shared_ptr<engine::AudioClip> BombletPop() {
  static auto clip = Make("bombletPop", {0.7f, 30.0f, 7.0f, 0.08f, 140.0f, 14.0f, 0.0f, 0xC1u});
  return clip;
}

}  // namespace ExplosiveSounds
