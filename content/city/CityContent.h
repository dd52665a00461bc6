#pragma once

namespace engine {
class Scene;
}

/// The city's content: templates, the "CityPreview" test scene and the `blast` command.
void RegisterCityContent();

/// Adds the city machinery to the play scene: the city templates on the game controller,
/// the debris registry and the city controller that clones the chosen city.
void AddCityToPlayScene(engine::Scene& scene);
