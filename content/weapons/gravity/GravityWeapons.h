#pragma once

namespace engine {
class Scene;
}

/// Declares the gravity weapons (black hole, gravity beam) with their parts, sounds and
/// menu entries.
void DeclareGravityWeapons();

/// The play scene's single gravity beam, which the gravity weapon switches on and off.
void AddGravityBeamToPlayScene(engine::Scene& scene);
