#pragma once
// Low-poly shapes in vertex colour that several scenes build from.
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Mesh.h"

namespace engine {
class GameObject;
class Material;
class Scene;
}  // namespace engine

namespace MeshShapes {

/// A box with one colour on top and another on its sides (the bottom darker); each face
/// has its own corners so the colours stay crisp.
void AddBox(engine::Mesh& m, const engine::Vec3& centre, const engine::Vec3& size, const engine::Color& top,
            const engine::Color& side);
/// A four-sided pyramid standing on `base`: a low-poly tree top or roof.
void AddPyramid(engine::Mesh& m, const engine::Vec3& base, float width, float height, const engine::Color& color);
/// A box centred on the origin.
std::shared_ptr<engine::Mesh> BoxMesh(const engine::Vec3& size, const engine::Color& top, const engine::Color& side);
/// The upper half of a sphere, seen from inside: a sky dome.
std::shared_ptr<engine::Mesh> DomeMesh(float radius, int slices, int stacks);
/// An object at `position` that draws `mesh` with `material`.
engine::GameObject& MeshObject(engine::Scene& scene, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> material, const engine::Vec3& position);

}  // namespace MeshShapes
