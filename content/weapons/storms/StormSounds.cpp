/*
 * Builds four storm sounds out of white noise, one sample at a time: low-passes make the rumble,
 * band-passes the howls and whistles, and slow sines or random steps move pitch and level. The
 * four public functions each fill a buffer, fade its ends and hand it to Finish, which levels it
 * and makes the clip. Filter state carries over from one sample to the next, so samples must be
 * computed in order.
 */
#include "content/weapons/storms/StormSounds.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"

namespace {


/// A state-variable band-pass: centre frequency and damping per sample.
struct BandPass {
  float low = 0.0f, band = 0.0f;
  // Keeps low and band between calls, so each signal needs a filter of its own, called once per
  // sample. A smaller q rings more narrowly around hz; hz must stay well below the sample rate, or
  // the feedback grows without bound.
  float Next(float in, float hz, float q) {
    const float f = 2.0f * std::sin(engine::Pi * hz / synth::SampleRate);
    const float high = in - low - q * band;
    band += f * high;
    low += f * band;
    return band;
  }
};

/// Rises over `in` seconds and falls over the last `out` seconds of `length`.
float Envelope(float t, float length, float in, float out) {
  // The lower of the two ramps wins, and a zero in or out skips its ramp. With length 7, in 0.6
  // and out 1.8, the level is 0.5 at t = 0.3 and again at t = 6.1.
  float e = 1.0f;
  if (in > 0.0f) e = std::min(e, t / in);
  if (out > 0.0f) e = std::min(e, (length - t) / out);
  return std::max(e, 0.0f);
}

std::shared_ptr<engine::AudioClip> Finish(const std::string& name, std::vector<float> s) {
  synth::Normalise(s, 0.85f);
  return engine::AudioClip::Create(name, std::move(s), synth::SampleRate);
}

}  // namespace

namespace StormSounds {

std::shared_ptr<engine::AudioClip> AcidRainHiss() {
  // The lambda runs only on the first call; the static then keeps the clip alive and later calls
  // share it.
  static auto clip = [] {
    const float length = 7.0f;
    const int n = static_cast<int>(length * synth::SampleRate);
    std::vector<float> s(static_cast<size_t>(n));
    synth::Noise noise(0xAC1Du);
    float low = 0.0f, sizzle = 0.0f, sizzleHz = 2000.0f;
    BandPass fizz;
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / synth::SampleRate;
      const float white = noise.Next();
      low += 0.12f * (white - low);
      const float hiss = (white - low) * 0.45f;  // the bright part: falling drops
      // Now and then a drop bites: a short, bright sizzle.
      if (noise.Next() > 0.99985f) {
        sizzle = 1.0f;
        sizzleHz = noise.Between(2500.0f, 6000.0f);
      }
      // Halves the sizzle about every 1730 samples. A new drop sets it back to 1 instead of adding
      // to it, so close drops cannot pile up.
      sizzle *= 0.9996f;
      const float bite = fizz.Next(white, sizzleHz, 0.3f) * sizzle * 0.8f;
      const float swell = 0.75f + 0.25f * std::sin(engine::TwoPi * 0.3f * t);
      s[static_cast<size_t>(i)] = (hiss * swell + bite) * Envelope(t, length, 0.6f, 1.8f);
    }
    return Finish("acidRain", std::move(s));
  }();
  return clip;
}

std::shared_ptr<engine::AudioClip> HurricaneHowl() {
  static auto clip = [] {
    const float length = 6.0f;
    const int n = static_cast<int>(length * synth::SampleRate);
    std::vector<float> s(static_cast<size_t>(n));
    synth::Noise noise(0x4A11u);
    BandPass howl, whistle;
    float rumble = 0.0f, rumble2 = 0.0f;
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / synth::SampleRate;
      const float white = noise.Next();
      // Gusts: the howl's pitch and strength rise and fall together.
      const float gust = 0.5f + 0.5f * std::sin(engine::TwoPi * 0.45f * t) * std::sin(engine::TwoPi * 0.17f * t + 1.0f);
      // As gust goes from 0 to 1, the howl's centre moves from 280 to 800 Hz and the whistle's
      // from 1300 to 1900.
      const float h = howl.Next(white, 280.0f + 520.0f * gust, 0.12f);
      const float w = whistle.Next(white, 1300.0f + 600.0f * gust, 0.04f);
      rumble += 0.01f * (white - rumble);
      // A second low-pass in a row cuts the highs more steeply but leaves little level, hence the
      // gain of 9 below.
      rumble2 += 0.01f * (rumble - rumble2);
      s[static_cast<size_t>(i)] =
          (h * (0.4f + 0.6f * gust) * 0.6f + w * gust * 0.12f + rumble2 * 9.0f) * Envelope(t, length, 0.8f, 1.5f);
    }
    return Finish("hurricane", std::move(s));
  }();
  return clip;
}

std::shared_ptr<engine::AudioClip> Thunder() {
  static auto clip = [] {
    const float length = 3.6f;
    const int n = static_cast<int>(length * synth::SampleRate);
    std::vector<float> s(static_cast<size_t>(n));
    synth::Noise noise(0x7B0Bu);
    float low = 0.0f, lower = 0.0f, roll = 1.0f;
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / synth::SampleRate;
      const float white = noise.Next();
      low += 0.03f * (white - low);
      lower += 0.03f * (low - lower);
      // The rumble rolls: its level takes new random steps as the echoes come back.
      if (i % 2205 == 0) roll = 0.45f + 0.55f * (noise.Next() * 0.5f + 0.5f);
      // The crack is down to about 6 % after 0.1 s, while the rumble needs a twelfth of a second
      // to fade in, so the crack is heard first.
      const float crack = white * std::exp(-t * 28.0f) * 1.1f;
      const float rumble = lower * 14.0f * roll * std::exp(-t * 0.9f) * std::min(1.0f, t * 12.0f);
      s[static_cast<size_t>(i)] = (crack + rumble) * std::min(1.0f, (length - t) * 4.0f);
    }
    return Finish("thunder", std::move(s));
  }();
  return clip;
}

std::shared_ptr<engine::AudioClip> TornadoRoar() {
  static auto clip = [] {
    const float length = 7.0f;
    const int n = static_cast<int>(length * synth::SampleRate);
    std::vector<float> s(static_cast<size_t>(n));
    synth::Noise noise(0x70A0u);
    BandPass whistle;
    float low = 0.0f, lower = 0.0f;
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / synth::SampleRate;
      const float white = noise.Next();
      low += 0.02f * (white - low);
      lower += 0.02f * (low - lower);
      // The funnel churns a few times a second.
      const float churn = 0.7f + 0.3f * std::sin(engine::TwoPi * 5.5f * t) * std::sin(engine::TwoPi * 0.6f * t);
      const float w = whistle.Next(white, 700.0f + 150.0f * std::sin(engine::TwoPi * 0.35f * t), 0.05f);
      // churn stays between 0.4 and 1, so the roar pulses without dropping out.
      s[static_cast<size_t>(i)] = (lower * 12.0f * churn + w * 0.1f) * Envelope(t, length, 1.5f, 2.0f);
    }
    return Finish("tornado", std::move(s));
  }();
  return clip;
}

}  // namespace StormSounds
