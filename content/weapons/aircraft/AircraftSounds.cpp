/*
 * Synthesises the clips for the aircraft and the air defence in code, so no audio assets are
 * loaded. Each function keeps its clip in a function-local static: the samples are computed on the
 * first call, and later calls return the same shared pointer. Nearly all of them hand synth::Clip
 * a small generator that maps a time in seconds to a sample, and the explosions share one such
 * generator, Bang. The generators carry filter and phase state that moves on by one sample per
 * call, so they must be called once per sample and in time order.
 */
#include "content/weapons/aircraft/AircraftSounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"

namespace AircraftSounds {
namespace {

/// A noise burst through a one-pole low pass whose cut-off runs from `cut0` to `cut1`, with
/// a sine thump of `thumpHz` under it and an exponential fall of `decay`.
std::shared_ptr<engine::AudioClip> Bang(const char* name, unsigned seed, float total, float cut0, float cut1,
                                        float thumpHz, float decay, float peak) {
  // The captures initialised here are the generator's own copies and survive between calls because
  // the lambda is mutable. The seed is fixed per sound, so a clip comes out the same on every run.
  return synth::Clip(name, total, peak, [=, noise = synth::Noise(seed), low = 0.0f, phase = 0.0f](float t) mutable {
    const float k = t / total;
    // The factor is the share of the gap to the new noise value closed per sample: near 1 lets the
    // hiss through, near 0 leaves only a rumble. As it works per sample, the tone colour depends
    // on the sample rate.
    low += (cut0 + (cut1 - cut0) * k) * (noise.Next() - low);
    // The pitch slides to half its start by the end, 90 Hz to 45 Hz for the SAM explosion. Adding
    // up the phase keeps the wave continuous while the pitch moves; computing it from t times the
    // current pitch would bend the glide.
    phase += 6.2831853f * thumpHz * (1.0f - 0.5f * k) / synth::SampleRate;
    // The second factor ramps up over 2.5 ms (1/400 s), so the bang starts from silence without a
    // click.
    const float env = std::exp(-t * decay) * std::min(1.0f, t * 400.0f);
    return (low * 1.4f + std::sin(phase) * 0.8f) * env;
  });
}

}  // namespace

std::shared_ptr<engine::AudioClip> SamLaunch() {
  static auto clip = synth::Clip("samLaunch", 1.1f, 0.6f, [noise = synth::Noise(0x5A31u), low = 0.0f](float t) mutable {
    // The rocket's roar brightens while it gets going, then fades into the distance.
    const float cut = 0.05f + 0.25f * std::min(1.0f, t * 3.0f);
    // The cut-off factor opens from 0.05 to 0.30 during the first third of a second and then stays
    // there.
    low += cut * (noise.Next() - low);
    const float env = std::min(1.0f, t * 30.0f) * std::exp(-t * 2.2f);
    return low * env;
  });
  return clip;
}

std::shared_ptr<engine::AudioClip> SamExplosion() {
  // The thump is high and the decay fast: after half a second the envelope is down to exp(-3.5),
  // about 3 percent.
  static auto clip = Bang("samExplosion", 0x5A32u, 0.7f, 0.5f, 0.05f, 90.0f, 7.0f, 0.75f);
  return clip;
}

std::shared_ptr<engine::AudioClip> SamSiteExplosion() {
  // The lower thump and halved decay make this heavier than the missile's bang: after half a
  // second the envelope still stands at exp(-1.75), about 17 percent.
  static auto clip = Bang("samSiteExplosion", 0x5A33u, 1.4f, 0.3f, 0.02f, 55.0f, 3.5f, 0.9f);
  return clip;
}

}  // namespace AircraftSounds

namespace AircraftSounds {

std::shared_ptr<engine::AudioClip> UfoShoot() {
  static auto clip = synth::Clip("ufoShoot", 0.6f, 0.5f, [phase = 0.0f, wobble = 0.0f](float t) mutable {
    // Runs at 30 Hz and bends the pitch below by 5 percent either way.
    wobble += 6.2831853f * 30.0f / synth::SampleRate;
    // A square-ish tone gliding from 1.6 kHz to 200 Hz, with a fast warble.
    phase += 6.2831853f * (200.0f + 1400.0f * std::exp(-t * 6.0f)) * (1.0f + 0.05f * std::sin(wobble)) / synth::SampleRate;
    // Overdriving the sine through tanh flattens its peaks (tanh(3) is about 0.995) and keeps the
    // result within -1 to 1.
    const float tone = std::tanh(3.0f * std::sin(phase));
    return tone * std::min(1.0f, t * 200.0f) * std::exp(-t * 3.5f);
  });
  return clip;
}

std::shared_ptr<engine::AudioClip> UfoBurst() {
  static auto clip =
      synth::Clip("ufoBurst", 1.2f, 0.85f, [noise = synth::Noise(0x0F0Fu), low = 0.0f, phase = 0.0f](float t) mutable {
        low += 0.2f * (noise.Next() - low);
        // The tone sinks from 680 Hz towards a floor of 80 Hz, reaching about 134 Hz at the end,
        // and swings 20 percent either way roughly eight times a second.
        phase += 6.2831853f * (600.0f * std::exp(-t * 2.0f) + 80.0f) * (1.0f + 0.2f * std::sin(t * 50.0f)) / synth::SampleRate;
        // The noise dies faster than the tone, so the warble is what remains: at 0.6 s their
        // decays stand at about 0.09 and 0.22.
        return (low * 1.5f * std::exp(-t * 4.0f) + 0.4f * std::sin(phase) * std::exp(-t * 2.5f)) * std::min(1.0f, t * 300.0f);
      });
  return clip;
}

std::shared_ptr<engine::AudioClip> UfoBoltBlast() {
  static auto clip = Bang("ufoBoltBlast", 0x0F10u, 1.0f, 0.35f, 0.03f, 70.0f, 4.5f, 0.85f);
  return clip;
}

std::shared_ptr<engine::AudioClip> BomberDrone() {
  // The clip needs its whole buffer built first, so a lambda called on the spot does the work and
  // the static still initialises just once.
  static auto clip = [] {
    const float total = 3.0f;
    std::vector<float> s(static_cast<size_t>(total * synth::SampleRate));
    synth::Noise noise(0xB0B0u);
    float a = 0.0f, b = 0.0f, low = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / synth::SampleRate;
      // Two engines a little apart in pitch beat against each other; the blades chop the noise.
      a += 6.2831853f * 62.0f / synth::SampleRate;
      // The 3.5 Hz difference from the first engine is the beat rate, a swell about every 0.29 s.
      b += 6.2831853f * 65.5f / synth::SampleRate;
      low += 0.08f * (noise.Next() - low);
      const float chop = 0.6f + 0.4f * std::sin(6.2831853f * 24.0f * t);
      // Fades in over the first two thirds of a second and out over the last two thirds, so both
      // ends are silent.
      const float env = std::min(1.0f, t * 1.5f) * std::min(1.0f, (total - t) * 1.5f);
      s[i] = (std::tanh(2.0f * std::sin(a)) * 0.5f + std::tanh(2.0f * std::sin(b)) * 0.5f + low * 2.0f * chop) * env;
    }
    // Engines and noise added together can pass 1, so the level is set here, before the buffer is
    // moved into the clip.
    synth::Normalise(s, 0.55f);
    return engine::AudioClip::Create("bomberDrone", std::move(s), synth::SampleRate);
  }();
  return clip;
}

std::shared_ptr<engine::AudioClip> BomberBombBlast() {
  static auto clip = Bang("bomberBombBlast", 0xB0B1u, 1.1f, 0.45f, 0.03f, 60.0f, 4.0f, 0.9f);
  return clip;
}

std::shared_ptr<engine::AudioClip> JetRoar() {
  static auto clip = synth::Clip("jetRoar", 3.0f, 0.6f,
                                 [noise = synth::Noise(0xA10Au), low = 0.0f, band = 0.0f, phase = 0.0f](float t) mutable {
                                   // Loudest a third of the way in, as it passes overhead; the
                                   // whine drops in pitch as it goes by.
                                   const float pass = std::exp(-(t - 1.0f) * (t - 1.0f) * 0.9f);
                                   // Both filters take the same noise value. That makes their
                                   // difference below a band of mid frequencies; with separate
                                   // noise it would just be more hiss.
                                   const float n = noise.Next();
                                   low += 0.12f * (n - low);
                                   band += 0.45f * (n - band);
                                   // The whine starts near 2930 Hz, is at 2400 Hz when the jet
                                   // passes at one second, and ends near 1725 Hz.
                                   phase += 6.2831853f * (2400.0f - 700.0f * std::tanh(t - 1.0f)) / synth::SampleRate;
                                   const float env = std::min(1.0f, t * 4.0f) * std::min(1.0f, (3.0f - t) * 2.0f);
                                   // The plain roar never drops below 0.35 of its level outside
                                   // the fades, while the band and the whine follow the pass and
                                   // all but vanish at the end.
                                   return (low * 2.2f + (band - low) * 0.5f * pass + 0.12f * std::sin(phase) * pass) *
                                          (0.35f + 0.65f * pass) * env;
                                 });
  return clip;
}

std::shared_ptr<engine::AudioClip> CannonBurst() {
  static auto clip =
      synth::Clip("cannonBurst", 0.9f, 0.8f, [noise = synth::Noise(0xA10Bu), low = 0.0f, phase = 0.0f](float t) mutable {
        // Seventy rounds a second: each one a short crack on a low saw, the burst a growl.
        const float round = std::fmod(t * 70.0f, 1.0f);
        // Falls from 1 to almost nothing within each round and jumps back when the next begins.
        const float crack = std::exp(-round * 9.0f);
        low += 0.3f * (noise.Next() - low);
        // This phase counts cycles, not radians, so its fractional part gives the saw directly. It
        // runs at the same 70 Hz as the rounds; change both together.
        phase += 70.0f / synth::SampleRate;
        const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
        // The 0.9 repeats the clip's length, so the last eighth of a second fades to silence; a
        // new length must be entered here too.
        const float env = std::min(1.0f, t * 200.0f) * std::min(1.0f, (0.9f - t) * 8.0f);
        return (low * 1.6f * crack + saw * 0.45f * crack) * env;
      });
  return clip;
}

std::shared_ptr<engine::AudioClip> JetCrash() {
  static auto clip = Bang("jetCrash", 0xA10Cu, 1.6f, 0.5f, 0.02f, 50.0f, 3.0f, 0.95f);
  return clip;
}

std::shared_ptr<engine::AudioClip> MissileMotor() {
  // Exactly 40 drone cycles long, so the loop joins without a click.
  static auto clip =
      synth::Clip("missileMotor", 1.0f, 0.5f, [noise = synth::Noise(0x3155u), low = 0.0f, phase = 0.0f](float) mutable {
        low += 0.35f * (noise.Next() - low);
        phase += 6.2831853f * 40.0f / synth::SampleRate;
        // There is no envelope, since a fade would be heard at each pass of the loop. The last
        // term is the third harmonic, 120 Hz, which also completes whole cycles in the second.
        return low * 1.2f + 0.35f * std::tanh(2.5f * std::sin(phase)) + 0.12f * std::sin(phase * 3.0f);
      });
  return clip;
}

std::shared_ptr<engine::AudioClip> GuidedMissileBlast() {
  static auto clip = Bang("guidedMissileBlast", 0x3156u, 1.3f, 0.6f, 0.03f, 65.0f, 3.8f, 0.95f);
  return clip;
}

std::shared_ptr<engine::AudioClip> VtolHover() {
  // Two seconds holding a whole number of whistle cycles (1800 Hz) and wobbles, so it loops clean.
  static auto clip = synth::Clip("vtolHover", 2.0f, 0.5f,
                                 [noise = synth::Noise(0x7E01u), low = 0.0f, band = 0.0f, phase = 0.0f](float t) mutable {
                                   const float n = noise.Next();
                                   low += 0.06f * (n - low);
                                   band += 0.3f * (n - band);
                                   phase += 6.2831853f * 1800.0f / synth::SampleRate;
                                   // Three wobbles a second make six in the clip, and the whistle
                                   // makes 3600. Any new rate must also give a whole number over
                                   // two seconds.
                                   const float wobble = 1.0f + 0.15f * std::sin(6.2831853f * 3.0f * t);
                                   return (low * 3.0f + (band - low) * 0.35f) * wobble + 0.05f * std::sin(phase);
                                 });
  return clip;
}

std::shared_ptr<engine::AudioClip> VtolMissileLaunch() {
  static auto clip = synth::Clip("vtolMissileLaunch", 0.8f, 0.6f, [noise = synth::Noise(0x7E02u), low = 0.0f](float t) mutable {
    // The reverse of the SAM's launch: the filter closes from 0.5 to 0.1 over two thirds of a
    // second, so the whoosh starts bright and dulls.
    const float cut = 0.5f - 0.4f * std::min(1.0f, t * 1.5f);
    low += cut * (noise.Next() - low);
    return low * std::min(1.0f, t * 80.0f) * std::exp(-t * 4.0f);
  });
  return clip;
}

}  // namespace AircraftSounds
