/*
 * Keeps one process-wide state: the running world, a separate template scene, the named builders
 * and at most one requested load. LoadScene just records a name; ProcessPendingLoad later hands it
 * to LoadSceneNow, which empties the world, lets the builder fill it and then raises the loaded
 * event. The free functions at the end create in the running world, but destroy through the scene
 * that holds the object.
 */
#include "engine/scene/SceneManager.h"

#include <map>

#include "engine/base/Log.h"

namespace engine {
namespace {
struct State {
  std::map<std::string, SceneManager::Builder> builders;
  std::string pending;
  bool hasPending = false;
  Scene world{true};
  Scene templates{false, "Templates"};
  Event<const std::string&> loaded;
};
State& S() {
  static State* s = new State();  // lives to the end: objects may be released late at exit
  return *s;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }
bool SceneManager::Has(const std::string& name) { return S().builders.count(name) > 0; }

std::vector<std::string> SceneManager::Names() {
  std::vector<std::string> out;
  for (auto& [name, _] : S().builders) out.push_back(name);
  return out;
}

void SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    Log::Error("no scene named '" + name + "'");
    return;
  }
  // A second request before the load replaces the first: after "A" then "B", B is loaded and A is
  // skipped. An unknown name has returned above, so it leaves an earlier request standing.
  S().pending = name;
  S().hasPending = true;
}

bool SceneManager::LoadPending() { return S().hasPending; }

bool SceneManager::LoadSceneNow(const std::string& name) {
  auto it = S().builders.find(name);
  if (it == S().builders.end()) {
    Log::Error("no scene named '" + name + "'");
    return false;
  }
  Scene& world = S().world;
  world.Clear(true);
  // Named before the builder runs, so a builder that asks for ActiveSceneName gets the new scene.
  world.SetName(name);
  world.BeginBuild();
  it->second(world);
  world.EndBuild();
  S().loaded.Invoke(name);
  return true;
}

void SceneManager::ProcessPendingLoad() {
  if (!S().hasPending) return;
  // Cleared before loading, so a LoadScene made by the builder or a loaded listener stays queued
  // for the next call.
  S().hasPending = false;
  LoadSceneNow(S().pending);
}

const std::string& SceneManager::ActiveSceneName() { return S().world.Name(); }
Scene& SceneManager::Active() { return S().world; }
Scene& SceneManager::Templates() { return S().templates; }
Event<const std::string&>& SceneManager::SceneLoaded() { return S().loaded; }

void SceneManager::Shutdown() {
  S().hasPending = false;
  // A scene change passes true to keep persistent objects; here they go too. Builders and loaded
  // listeners stay registered.
  S().world.Clear(false);
  S().world.SetName("");
  S().templates.Clear(false);
}

GameObject& CreateObject(std::string name, Transform* parent) {
  return SceneManager::Active().CreateObject(std::move(name), parent);
}
GameObject& Instantiate(const GameObject& original, Transform* parent) {
  return SceneManager::Active().Instantiate(original, parent);
}
GameObject& Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
  return SceneManager::Active().Instantiate(original, position, rotation, parent);
}
void Destroy(GameObject& object, float delaySeconds) {
  if (Scene* s = object.scene()) s->Destroy(object, delaySeconds);
}
void Destroy(Component& component) {
  if (Scene* s = component.scene()) s->Destroy(component);
}
void DestroyImmediate(GameObject& object) {
  if (Scene* s = object.scene()) s->DestroyImmediate(object);
}
void DontDestroyOnLoad(GameObject& object) {
  if (Scene* s = object.scene()) s->MarkPersistent(object);
}

}  // namespace engine
