/*
 * Builds named template objects on demand and keeps a reference to the result, so later lookups
 * return the same object until Reset or a new Register under that name. Find does the work; Get
 * and BuildAll go through it.
 */
#include "engine/scene/Templates.h"

#include <map>
#include <stdexcept>

#include "engine/scene/SceneManager.h"
#include "engine/scene/TuningOverrides.h"

namespace engine {
namespace {
struct Entry {
  Templates::Builder builder;
  Ref<GameObject> built;
};
std::map<std::string, Entry>& Registry() {
  static auto* r = new std::map<std::string, Entry>();
  return *r;
}
}  // namespace

void Templates::Register(const std::string& name, Builder builder) {
  Registry()[name] = Entry{std::move(builder), {}};
}

GameObject* Templates::Find(const std::string& name) {
  auto it = Registry().find(name);
  if (it == Registry().end()) return nullptr;
  if (!it->second.built) {
    GameObject& o = it->second.builder(SceneManager::Templates());
    // Overrides go in once, straight after the build, so ones loaded later do not reach a template
    // that is already built.
    TuningOverrides::Apply(name, o);
    it->second.built = Ref<GameObject>(o);
  }
  return it->second.built.Get();
}

GameObject& Templates::Get(const std::string& name) {
  GameObject* o = Find(name);
  if (!o) throw std::runtime_error("no template named '" + name + "'");
  return *o;
}

void Templates::BuildAll() {
  for (auto& [name, _] : Registry()) Find(name);
}

std::vector<std::string> Templates::Names() {
  std::vector<std::string> out;
  for (auto& [name, _] : Registry()) out.push_back(name);
  return out;
}

void Templates::Reset() {
  // The references are emptied along with the store, so the next Find runs the builder again.
  for (auto& [name, e] : Registry()) e.built = {};
  SceneManager::Templates().Clear(false);
}

}  // namespace engine
