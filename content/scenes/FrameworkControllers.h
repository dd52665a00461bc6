#pragma once

namespace engine {
class Scene;
}

/// Creates the controllers that live for the whole run, each only when none exists yet:
/// statistics, achievements, player level, online service, scene controller and the
/// black-screen fader (which starts black). The start-up scene makes them; the other
/// scenes call this too, so that a run started in them directly has them as well.
void EnsureFrameworkControllers(engine::Scene& scene);

/// The interface sounds of a scene with buttons, called once its buttons are built: an
/// `Orvane::Audio::AudioController` with the click, and every toolkit button of the scene
/// (switched on or not) made a framework button, so that every press clicks once.
void AddInterfaceSounds(engine::Scene& scene);
