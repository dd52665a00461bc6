/*
 * Gives the city templates one shared material, once-only registration by name and a helper that
 * puts a mesh into a drawn object.
 */
#include "content/city/CityParts.h"

#include <set>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace CityParts {

std::shared_ptr<engine::Material> CityMaterial() {
  static auto lit = std::make_shared<engine::Material>("Lit");
  return lit;
}

void Ensure(const std::string& name, engine::Templates::Builder builder) {
  static std::set<std::string> registered;
  // Only the first builder for a name is handed on; a later one is dropped without notice.
  if (registered.insert(name).second) engine::Templates::Register(name, std::move(builder));
}

engine::GameObject& MeshObject(engine::Scene& store, const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh) {
  engine::GameObject& go = store.CreateObject(name, parent);
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.SetSharedMaterial(CityMaterial());
  return go;
}

}  // namespace CityParts
