#pragma once
#include <memory>

namespace engine {
class AudioClip;
}

/// The disasters' synthesised sounds, made once on first use.
namespace DisasterSounds {

/// Five seconds of deep ground rumble with cracks of breaking rock.
std::shared_ptr<engine::AudioClip> EarthquakeRumble();
/// A roaring surf that swells and breaks, five seconds.
std::shared_ptr<engine::AudioClip> TsunamiRoar();
/// A long groan of rock pushing up out of the ground.
std::shared_ptr<engine::AudioClip> VolcanoRise();
/// A fiery blast from the crater as a fireball is thrown.
std::shared_ptr<engine::AudioClip> VolcanoFire();

}  // namespace DisasterSounds
