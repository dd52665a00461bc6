#pragma once
#include <memory>

namespace engine {
class AudioClip;
}

/// The synthesised sounds of the aircraft and the air defence.
namespace AircraftSounds {

/// A SAM leaving its launcher: a hard whoosh that rises as it goes.
std::shared_ptr<engine::AudioClip> SamLaunch();
/// A SAM missile going off: a short sharp bang.
std::shared_ptr<engine::AudioClip> SamExplosion();
/// A SAM site blowing up: a deep crump with crackle.
std::shared_ptr<engine::AudioClip> SamSiteExplosion();

}  // namespace AircraftSounds

namespace AircraftSounds {

/// The saucer letting its bolt go: a falling electronic zap.
std::shared_ptr<engine::AudioClip> UfoShoot();
/// The saucer bursting: a crackling bang with a dying warble.
std::shared_ptr<engine::AudioClip> UfoBurst();
/// The bolt landing: a deep buzzing thud.
std::shared_ptr<engine::AudioClip> UfoBoltBlast();
/// The bomber's engines passing over: a throbbing propeller drone.
std::shared_ptr<engine::AudioClip> BomberDrone();
/// One of its bombs going off.
std::shared_ptr<engine::AudioClip> BomberBombBlast();
/// The attack jet screaming through its dive: a turbine whine over a rushing roar that
/// swells as it passes.
std::shared_ptr<engine::AudioClip> JetRoar();
/// Its cannon: a burst of rounds so fast they blur into one tearing buzz.
std::shared_ptr<engine::AudioClip> CannonBurst();
/// The jet hitting something and going up.
std::shared_ptr<engine::AudioClip> JetCrash();
/// The steered missile's motor, looped: a rocket's hiss over a buzzing drone (its source's
/// pitch rises while boosting).
std::shared_ptr<engine::AudioClip> MissileMotor();
/// The steered missile going off: a sharp crack with a deep tail.
std::shared_ptr<engine::AudioClip> GuidedMissileBlast();
/// The jump jet holding itself up, looped: a deep jet roar with a turbine's whistle.
std::shared_ptr<engine::AudioClip> VtolHover();
/// A missile leaving the jump jet's wing: a short bright whoosh.
std::shared_ptr<engine::AudioClip> VtolMissileLaunch();

}  // namespace AircraftSounds
