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

}  // namespace MonsterSounds
