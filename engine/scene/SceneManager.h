#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Scene.h"

namespace engine {

/// The running world, the template store and the registered scene builders.
/// A requested load completes at the start of the next frame: the old scene's objects
/// are destroyed (persistent ones kept), the builder runs, creation steps run, then
/// the scene-loaded event.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void Register(const std::string& name, Builder builder);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();

  /// Requests a single-scene load at the next frame boundary.
  static void LoadScene(const std::string& name);
  /// Loads now; for the host's first scene and for tests. False when no such scene.
  static bool LoadSceneNow(const std::string& name);
  static bool LoadPending();
  /// Completes a requested load (frame loop, step 1).
  static void ProcessPendingLoad();
  static const std::string& ActiveSceneName();

  /// The live world that every running object belongs to.
  static Scene& Active();
  /// Objects outside every scene, never ticked: templates.
  static Scene& Templates();

  /// Destroys everything with its lifecycle steps, then forgets the builders' results.
  static void Shutdown();

  static Event<const std::string&>& SceneLoaded();
};

/// Convenience for game code: the live world's operations.
GameObject& CreateObject(std::string name, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
template <class T>
T& Instantiate(const T& componentOfOriginal, const Vec3& position, const Quat& rotation, Transform* parent = nullptr) {
  GameObject& copy = Instantiate(componentOfOriginal.gameObject(), position, rotation, parent);
  return *copy.template GetComponent<T>();
}
void Destroy(GameObject& object, float delaySeconds = 0.0f);
void Destroy(Component& component);
void DestroyImmediate(GameObject& object);
void DontDestroyOnLoad(GameObject& object);
template <class T>
T* FindObjectOfType() {
  return SceneManager::Active().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
  return SceneManager::Active().FindObjectsOfType<T>();
}

}  // namespace engine
