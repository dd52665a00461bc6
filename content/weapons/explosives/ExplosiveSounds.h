#pragma once
#include <memory>

namespace engine {
class AudioClip;
}

/// The explosive weapons' synthesised sounds, made once on first use.
namespace ExplosiveSounds {

/// A sharp crack over a short rumble.
std::shared_ptr<engine::AudioClip> BombExplosion();
/// A long, deep roar that swells and rolls away.
std::shared_ptr<engine::AudioClip> NukeExplosion();
/// A heavy thud with a gritty tail.
std::shared_ptr<engine::AudioClip> MeteorImpact();
/// A small pop for the bomblets.
std::shared_ptr<engine::AudioClip> BombletPop();

}  // namespace ExplosiveSounds
