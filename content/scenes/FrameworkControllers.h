#pragma once

namespace engine {
class Scene;
}

/// Creates the controllers that live for the whole run, each only when none exists yet:
/// statistics, achievements, player level, online service, scene controller and the
/// black-screen fader (which starts black). The start-up scene makes them; the other
/// scenes call this too, so that a run started in them directly has them as well.
void EnsureFrameworkControllers(engine::Scene& scene);
