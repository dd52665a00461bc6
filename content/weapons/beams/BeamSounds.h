#pragma once
#include <memory>

namespace engine {
class AudioClip;
}

/// The beams' and portals' synthesised sounds, made once on first use.
namespace BeamSounds {

/// A buzzing, crackling hum that loops seamlessly while the particle beam fires.
std::shared_ptr<engine::AudioClip> ParticleBeamHum();
/// A swirling whoosh as something passes through a portal.
std::shared_ptr<engine::AudioClip> PortalWhoosh();

}  // namespace BeamSounds
