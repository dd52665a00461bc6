#pragma once
#include <memory>

namespace engine {
class AudioClip;
}

/// The gravity weapons' synthesised sounds, each made once on first use.
namespace GravitySounds {

/// The black hole: a deep drone sliding down to its strongest at half time, with a rushing swell.
std::shared_ptr<engine::AudioClip> BlackHoleOpen();
/// The gravity beam's held hum; two seconds that loop without a seam.
std::shared_ptr<engine::AudioClip> GravityHum();

}  // namespace GravitySounds
