#pragma once
#include <memory>

namespace engine {
class AudioClip;
}  // namespace engine

/// The creatures' synthesised voices.
namespace MonsterSounds {

/// A wet, rising moan with a slither under it: the tentacles reaching down.
std::shared_ptr<engine::AudioClip> TentaclesMoan();
/// The earth grinding for a second and a half, then a deep bellowing roar: the sandworm.
std::shared_ptr<engine::AudioClip> SandwormRoar();

/// The walking monster: a heavy thud with a rumble, the beam's rising crackle, and the
/// ground scraping aside before it.
std::shared_ptr<engine::AudioClip> MonsterFootstep();
std::shared_ptr<engine::AudioClip> MonsterBeam();
std::shared_ptr<engine::AudioClip> MonsterPush();

}  // namespace MonsterSounds
