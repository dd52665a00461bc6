#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {

class Behaviour;

/// Told about objects and components coming and going, so that engine worlds
/// (physics, rendering) can follow a scene without the scene knowing them.
class SceneObserver {
 public:
  virtual ~SceneObserver() = default;
  virtual void OnLayerChanged(GameObject&) {}
  /// A component was attached to an object of this scene (before its creation steps).
  virtual void OnComponentAdded(Component&) {}
};

/// A set of game objects. The running world is live: its objects get their lifecycle
/// steps and frame steps. The template store is not: its objects are never ticked.
class Scene {
 public:
  explicit Scene(bool live, std::string name = {});
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  bool IsLive() const { return _live; }

  /// A new empty object (active), optionally under a parent.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// Deep-copies `source` (from any scene) into this scene. Handles that point inside
  /// the copied tree are redirected to the copy; others are kept.
  GameObject& Instantiate(const GameObject& source, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& source, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);

  /// Destroys at the end of the frame (or after `delaySeconds` of game time).
  void Destroy(GameObject& object, float delaySeconds = 0.0f);
  void Destroy(Component& component);
  /// Destroys now. For builders and tests.
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);
  /// Runs the deferred destruction of this frame.
  void ProcessDestroys();

  /// Keeps a root object (and its tree) across single-scene loads.
  void MarkPersistent(GameObject& object);
  /// Destroys every object now, persistent ones too unless `keepPersistent`.
  void Clear(bool keepPersistent);

  /// Objects in creation order (including inactive ones and ones being destroyed).
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType() const {
    for (auto& o : _objects)
      if (o->ActiveInHierarchy() && !o->IsDestroying())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (auto& o : _objects)
      if (o->ActiveInHierarchy() && !o->IsDestroying())
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }

  /// While building, creation steps wait; the last EndBuild runs them in creation order.
  void BeginBuild();
  void EndBuild();

  // Frame-loop steps.
  void RunPendingStarts();
  void FixedUpdateAll();
  void UpdateAll();
  void LateUpdateAll();
  RoutineScheduler& Routines() { return _routines; }
  InvokeScheduler& Invokes() { return _invokes; }
  size_t BehaviourCount() const { return _behaviours.size() - _nullBehaviours; }

  void AddObserver(SceneObserver* observer);
  void RemoveObserver(SceneObserver* observer);

  // Called by objects and components.
  void RefreshActivity(GameObject& root);
  void RefreshComponent(Component& component);
  void ComponentAdded(Component& component);
  void LayerChanged(GameObject& object);

 private:
  struct TimedDestroy {
    Ref<GameObject> object;
    double due;
  };
  void Wake(Component& c);
  void Sleep(Component& c);
  void WakeTree(GameObject& root);
  void UpdateActivityTree(GameObject& object, bool parentActive);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void ForgetBehaviour(Component& c);
  void CompactObjects();
  template <class F>
  void Step(F&& f);

  std::string _name;
  bool _live;
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Behaviour*> _behaviours;  // creation order; null once destroyed
  size_t _nullBehaviours = 0;
  std::vector<Ref<Behaviour>> _pendingStarts;
  std::vector<Ref<GameObject>> _pendingDestroys;
  std::vector<Ref<Component>> _pendingComponentDestroys;
  std::vector<TimedDestroy> _timedDestroys;
  std::vector<Ref<GameObject>> _heldWakes;
  std::vector<SceneObserver*> _observers;
  RoutineScheduler _routines;
  InvokeScheduler _invokes;
  int _buildDepth = 0;
  bool _objectsDirty = false;
};

}  // namespace engine
