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

/// The steered beast: a long bellow, a chest thump, a heavy footfall and the double-fisted
/// pound that booms through the ground.
std::shared_ptr<engine::AudioClip> GojuRoar();
std::shared_ptr<engine::AudioClip> GojuThud();
std::shared_ptr<engine::AudioClip> GojuFootstep();
std::shared_ptr<engine::AudioClip> GojuPound();

/// The tripod walker: its head gun's shot, the bolt's blast, a foot's hydraulic clank, and
/// the electric wail it leaves with.
std::shared_ptr<engine::AudioClip> TripodShot();
std::shared_ptr<engine::AudioClip> TripodBoltBlast();
std::shared_ptr<engine::AudioClip> TripodStep();
std::shared_ptr<engine::AudioClip> TripodDespawn();

}  // namespace MonsterSounds
