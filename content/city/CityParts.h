#pragma once
#include <memory>
#include <string>

#include "content/city/CityTemplates.h"
#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/scene/Templates.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Scene;
class Transform;
}  // namespace engine

/// What the city template files share: the scale buildings are drawn at, the material,
/// and registering a part once.
namespace CityParts {

constexpr float G = CityTemplates::GroundHeight;
constexpr float PieceSleepLinear = 0.8f;   // m/s
constexpr float PieceSleepAngular = 1.0f;  // rad/s

/// Buildings and their lots are drawn at twice the size they stand in the city: the play
/// camera shows 20 m of height, so a storey stands about 1.5 m tall and a city's row of
/// buildings spans some 30 to 45 m. Cable poles stand on lots too, at half height; the
/// street blocks' grid and the edges keep their size.
constexpr float BuildingScale = 0.5f;

/// A spot on a city's plan, moved in to the buildings' scale; heights stay as given.
inline engine::Vec3 Lot(const engine::Vec3& plan) { return {plan.x * BuildingScale, plan.y, plan.z * BuildingScale}; }

inline engine::Color Hex(unsigned rgb) { return engine::Color::FromHex(rgb); }

std::shared_ptr<engine::Material> CityMaterial();

/// Registers a template once: parts shared by several cities are built once.
void Ensure(const std::string& name, engine::Templates::Builder builder);

/// An object drawing `mesh` with the city's material.
engine::GameObject& MeshObject(engine::Scene& store, const std::string& name, engine::Transform* parent,
                               std::shared_ptr<engine::Mesh> mesh);

}  // namespace CityParts
