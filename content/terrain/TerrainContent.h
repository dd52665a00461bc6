#pragma once
#include <string>

namespace engine {
class Scene;
}

class TerrainDeform;

/// How many weather choices the menu offers and how many city indices there are: the sky
/// holds one preset for every sum of the two ("Weather" + "City").
constexpr int TerrainWeatherChoices = 3;
constexpr int TerrainCityIndices = 24;

/// The icon of the weather preset at `preset` ("Weather" + "City"), such as "WeatherNight".
std::string WeatherIconName(int preset);

/// Registers the "Terrain" and "Sky" templates, the "TerrainPreview" scene and the headless
/// commands `crater`, `water` and `terrain_city`. The held ground weapons are declared with
/// the weapons (content/weapons/ground).
void RegisterTerrainContent();

/// Adds the ground (with its water and the terrain modifier), the sky and the main light
/// to a play scene, and points the scene's Game at the ground when there is one. The
/// heights stay unshaped until Game::GenerateTerrain runs for the city.
TerrainDeform& AddTerrainToPlayScene(engine::Scene& scene);
