#pragma once

namespace engine {
class Scene;
}

/// The city's content: templates, the "CityPreview" test scene and the `blast` command.
void RegisterCityContent();

/// Adds the city machinery to the play scene: the city templates on the game controller,
/// the debris registry and the city controller that clones the chosen city.
void AddCityToPlayScene(engine::Scene& scene);

/// Stands the buildings of city template `templateIndex` on flat ground whose top is at
/// `groundY`, as scenery (the title screen's city): the storeys stack over the first frames.
void AddCityScenery(engine::Scene& scene, int templateIndex, float groundY);
