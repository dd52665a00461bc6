#include "content/weapons/aircraft/SteeredAircraftSounds.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"

namespace SteeredAircraftSounds {

namespace {
constexpr float TwoPi = 6.2831853f;
}

std::shared_ptr<engine::AudioClip> ChinookRotors() {
  // Two rotors a little out of step: 2 s holds a whole number of both beats (5.5 and
  // 6 a second, as 11 and 12 blade passes), so the loop has no seam.
  static auto clip = synth::Clip("chinookRotors", 2.0f, 0.55f, [noise = synth::Noise(0xC417u), low = 0.0f](float t) mutable {
    low += 0.08f * (noise.Next() - low);
    auto thud = [](float t, float rate) {
      const float phase = t * rate - std::floor(t * rate);
      return std::exp(-phase * 9.0f);
    };
    const float beat = 0.6f * thud(t, 5.5f) + 0.5f * thud(t + 0.04f, 6.0f);
    const float whine = 0.05f * std::sin(TwoPi * 440.0f * t) + 0.04f * std::sin(TwoPi * 660.0f * t);
    return low * (0.35f + 1.6f * beat) + 0.5f * beat * std::sin(TwoPi * 48.0f * t) + whine;
  });
  return clip;
}

std::shared_ptr<engine::AudioClip> CraneShot() {
  static auto clip = synth::Clip("craneShot", 0.7f, 0.5f, [noise = synth::Noise(0xC418u), phase = 0.0f](float t) mutable {
    // A twang gliding down, then the chain running out in little clicks.
    phase += TwoPi * (180.0f + 500.0f * std::exp(-t * 12.0f)) / synth::SampleRate;
    const float twang = std::sin(phase) * std::exp(-t * 7.0f);
    const float clickPhase = t * 38.0f - std::floor(t * 38.0f);
    const float rattle = noise.Next() * std::exp(-clickPhase * 40.0f) * std::exp(-t * 3.0f);
    return 0.7f * twang + 0.5f * rattle;
  });
  return clip;
}

std::shared_ptr<engine::AudioClip> CraneWinch() {
  // A geared motor at 120 Hz with its 4th harmonic, ratcheting 16 times a second; 1 s loops.
  static auto clip = synth::Clip("craneWinch", 1.0f, 0.4f, [noise = synth::Noise(0xC419u)](float t) mutable {
    const float motor = std::tanh(2.0f * std::sin(TwoPi * 120.0f * t)) * 0.5f + 0.2f * std::sin(TwoPi * 480.0f * t);
    const float tick = t * 16.0f - std::floor(t * 16.0f);
    return motor * (0.7f + 0.3f * std::sin(TwoPi * 2.0f * t)) + 0.4f * noise.Next() * std::exp(-tick * 60.0f);
  });
  return clip;
}

std::shared_ptr<engine::AudioClip> SaucerTransition() {
  static auto clip = synth::Clip("saucerTransition", 1.2f, 0.5f, [phase = 0.0f, shimmer = 0.0f](float t) mutable {
    // Up an octave and a half and back, with a fast shimmer on top.
    const float k = t / 1.2f;
    const float pitch = 220.0f * std::pow(2.0f, 2.5f * std::sin(3.14159265f * k));
    phase += TwoPi * pitch / synth::SampleRate;
    shimmer += TwoPi * 17.0f / synth::SampleRate;
    const float env = std::sin(3.14159265f * k);
    return (std::sin(phase) + 0.3f * std::sin(2.01f * phase)) * (0.7f + 0.3f * std::sin(shimmer)) * env;
  });
  return clip;
}

std::shared_ptr<engine::AudioClip> TractorHum() {
  // Two close tones beating 3 times a second over a low drone; 1 s holds whole cycles.
  static auto clip = synth::Clip("tractorHum", 1.0f, 0.35f, [](float t) {
    const float beat = std::sin(TwoPi * 300.0f * t) + std::sin(TwoPi * 303.0f * t);
    const float wobble = 0.5f + 0.5f * std::sin(TwoPi * 6.0f * t);
    return 0.5f * beat * (0.6f + 0.4f * wobble) + 0.4f * std::sin(TwoPi * 75.0f * t);
  });
  return clip;
}

}  // namespace SteeredAircraftSounds
