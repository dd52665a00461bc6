#pragma once
#include <memory>

namespace engine {
class AudioClip;
}

/// The placed and timed explosives' synthesised sounds, made once on first use.
namespace PlacedExplosiveSounds {

/// A hard, close crack with a short boom: a charge going off.
std::shared_ptr<engine::AudioClip> C4Explosion();
/// A whistle that climbs, then a bright bang with crackling sparks.
std::shared_ptr<engine::AudioClip> FireworkBurst();
/// A low hum that rises and wavers for the length of the pull, ending in a deep whump.
std::shared_ptr<engine::AudioClip> AntimatterPull();

}  // namespace PlacedExplosiveSounds
