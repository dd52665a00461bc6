#pragma once
#include <deque>
#include <map>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/Recyclable.h"

/// The object pool of a scene: one first-in-first-out queue of switched-off copies per
/// template name, grown by a batch of `_initialPoolSize` copies whenever it runs dry. Every
/// copy is a child of the pool object and carries its template's name, so it finds its
/// queue again when recycled.
class PoolManager : public engine::Behaviour {
 public:
  /// Copies made per batch (at least 1 is made).
  int _initialPoolSize = 10;

  static inline engine::Ref<PoolManager> Instance;

  /// Takes a copy of `poolObject` (a template) from its queue, switches it on, places it
  /// and calls its Initialise. The caller recycles it, never destroys it.
  template <class T>
  T* NewObject(const T& poolObject, const engine::Vec3& position, const engine::Quat& rotation) {
    Recyclable& copy = Take(poolObject, position, rotation);
    if (auto* t = dynamic_cast<T*>(&copy)) return t;
    return copy.gameObject().template GetComponent<T>();
  }
  /// Stops the copy's bodies, switches it off and appends it to the queue of its name.
  /// A copy already waiting in its queue is left alone.
  void RecycleObject(Recyclable& poolObject);
  /// Makes sure the template's queue exists and holds copies, taking nothing out.
  void InitPoolObjects(const Recyclable& poolObjects);

  /// Copies waiting in the queue of a template name.
  static size_t QueuedCount(const std::string& name);

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  using Queue = std::deque<engine::Ref<Recyclable>>;

  Recyclable& Take(const Recyclable& poolObject, const engine::Vec3& position, const engine::Quat& rotation);
  Queue& ShouldPool(const Recyclable& poolObject);
  void PoolObjects(const Recyclable& poolObject, Queue& recycledList);

  /// One queue per template name; made anew with every pool, so a reload starts empty.
  static inline std::map<std::string, Queue, std::less<>> _recycledPool;
};
