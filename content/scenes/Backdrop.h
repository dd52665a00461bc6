#pragma once

namespace engine {
class Scene;
}

/// The side view every scene shares until the city and the ground are built: the main
/// camera at negative z looking along +z, a sun, a sky dome and a grass strip.
/// `skyline` adds a row of low-poly blocks behind the strip (the menu's backdrop).
void BuildBackdrop(engine::Scene& scene, bool skyline);
