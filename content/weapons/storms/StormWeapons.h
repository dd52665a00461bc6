#pragma once

/// Declares the storms (acid rain, hurricane, lightning, tornado) with their parts, sounds
/// and menu entries.
void DeclareStormWeapons();

namespace engine {
class Scene;
}

/// The play scene's single lightning, which the lightning weapon strikes with.
void AddLightningToPlayScene(engine::Scene& scene);
