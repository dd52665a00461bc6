#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The beams and portals: the menu's "ParticleBeam" (switches the scene's beam on while
/// the pointer is held) and "Portal" (opens the scene's portals in turn), the saucer's
/// "PlayerBeam", and the scene objects they drive.
namespace BeamWeapons {

engine::GameObject& ParticleBeamTemplate(engine::Scene& store);
engine::GameObject& PortalTemplate(engine::Scene& store);
engine::GameObject& PlayerBeamTemplate(engine::Scene& store);

/// The play scene's particle beam and its pair of portals with their controller.
void AddBeamsAndPortalsToPlayScene(engine::Scene& scene);

}  // namespace BeamWeapons

/// Declares the beams family: the particle beam's and the portals' menu weapons and the
/// saucer's beam, with their sounds, menu entries, settings record and demos.
void DeclareBeamWeapons();
