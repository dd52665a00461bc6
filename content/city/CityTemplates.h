#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

/// The city templates and every part they clone: storeys with their pre-broken copies,
/// roofs, street blocks, billboards, cable links, the dust and fire effects.
namespace CityTemplates {

/// Registers every city template builder (once).
void Register();
/// Template names of the cities, in city-template order (city index / 3).
const std::vector<std::string>& CityNames();
/// The built city template `index`, or null.
engine::GameObject* City(int index);
/// Ground height of the city plane: the spawners place buildings on it.
constexpr float GroundHeight = 14.2f;

}  // namespace CityTemplates
