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
/// (switched on or not) made a framework button, so that every press clicks once. Then
/// `LocaliseTexts`, since it comes once the scene's texts are built.
void AddInterfaceSounds(engine::Scene& scene);

/// Every text of the scene that shows a table's text (built through `TextTable::Get`) and has
/// no `UILocalisedText` yet gets one with that key, so that it follows language changes.
void LocaliseTexts(engine::Scene& scene);
