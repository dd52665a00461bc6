/*
 * Registers a renderer with the render module while it is enabled and manages its material slots.
 * A slot holds either a shared material or this renderer's own copy, as `ownCopy` records;
 * GetMaterials makes missing copies, while MaterialFor only reads.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderModule.h"

namespace engine {

void Renderer::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("sortingOrder", sortingOrder);
}

void Renderer::OnEnable() { RenderModule::Get().AddRenderer(*this); }
void Renderer::OnDisable() { RenderModule::Get().RemoveRenderer(*this); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (_materials.empty())
    _materials.push_back(std::move(material));
  else
    _materials[0] = std::move(material);
  if (!_state->ownCopy.empty()) _state->ownCopy[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  _materials = std::move(materials);
  _state->ownCopy.clear();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  SetSharedMaterial(std::move(material));
  _state->ownCopy.resize(_materials.size(), false);
  // Marked as owned, so GetMaterial hands back this very object instead of copying it.
  _state->ownCopy[0] = true;
}

Material& Renderer::GetMaterial() { return *GetMaterials()[0]; }

std::vector<Material*> Renderer::GetMaterials() {
  // An empty list gets one null slot, so GetMaterial can rely on element 0; the loop fills it with
  // a copy of the default.
  if (_materials.empty()) _materials.push_back(nullptr);
  auto& own = _state->ownCopy;
  own.resize(_materials.size(), false);
  std::vector<Material*> out;
  for (size_t i = 0; i < _materials.size(); ++i) {
    if (!own[i]) {
      _materials[i] = std::make_shared<Material>(_materials[i] ? *_materials[i] : DefaultMaterial());
      own[i] = true;
    }
    out.push_back(_materials[i].get());
  }
  return out;
}

const Material* Renderer::MaterialFor(size_t index) const {
  if (_materials.empty()) return &DefaultMaterial();
  // An index past the end uses the last slot: with two materials, index 5 gives slot 1.
  const auto& m = _materials[index < _materials.size() ? index : _materials.size() - 1];
  return m ? m.get() : &DefaultMaterial();
}

const Material& Renderer::DefaultMaterial() const {
  static const Material lit("Lit");
  return lit;
}

}  // namespace engine
