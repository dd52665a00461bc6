/*
 * Hands out and takes back reusable copies, kept in a static map of queues by object name. Take
 * and RecycleObject both go through ShouldPool, which finds or creates the queue, drops destroyed
 * entries at its front and has PoolObjects clone a batch if it is empty. The name is the only link
 * between a copy and its queue, so renaming a copy while it is out sends it to another queue.
 */
#include "game/core/PoolManager.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace {

/// The component of `copy` that sits where `original` sits on its object (clones keep the order).
Recyclable* Counterpart(const Recyclable& original, engine::GameObject& copy) {
  // The position in the component list identifies the match, so an object with several Recyclables
  // still yields the right one: index 2 on the template gives index 2 on the copy.
  const auto& from = original.gameObject().Components();
  const auto& to = copy.Components();
  for (size_t i = 0; i < from.size() && i < to.size(); ++i)
    if (from[i].get() == &original) return dynamic_cast<Recyclable*>(to[i].get());
  return copy.GetComponent<Recyclable>();
}

void DropDead(std::deque<engine::Ref<Recyclable>>& queue) {
  while (!queue.empty() && !queue.front()) queue.pop_front();
}

}  // namespace

void PoolManager::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_initialPoolSize", _initialPoolSize);
}

void PoolManager::Awake() {
  Instance = this;
  _recycledPool.clear();
}

void PoolManager::OnDestroy() {
  // A newer pool may already have taken over Instance; the old one must then not wipe the queues
  // they share.
  if (Instance == this) {
    Instance.Reset();
    _recycledPool.clear();
  }
}

size_t PoolManager::QueuedCount(const std::string& name) {
  auto it = _recycledPool.find(name);
  if (it == _recycledPool.end()) return 0;
  // References to destroyed copies may still sit in the queue and are not counted.
  return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return r; }));
}

void PoolManager::PoolObjects(const Recyclable& poolObject, Queue& recycledList) {
  engine::Scene& world = *gameObject().scene();
  const engine::GameObject& source = poolObject.gameObject();
  const int batch = std::max(1, _initialPoolSize);  // a batch of 0 would leave the queue empty for good
  for (int i = 0; i < batch; ++i) {
    engine::GameObject& copy = world.Instantiate(source);
    copy.transform().SetParent(&transform(), true);
    copy.name = source.name;
    copy.SetActive(false);
    Recyclable* r = Counterpart(poolObject, copy);
    if (!r) continue;
    r->_inPool = true;
    recycledList.emplace_back(r);
  }
}

PoolManager::Queue& PoolManager::ShouldPool(const Recyclable& poolObject) {
  const std::string& name = poolObject.gameObject().name;
  auto it = _recycledPool.find(name);
  if (it == _recycledPool.end()) it = _recycledPool.emplace(name, Queue{}).first;
  Queue& queue = it->second;
  DropDead(queue);
  if (queue.empty()) PoolObjects(poolObject, queue);
  return queue;
}

Recyclable& PoolManager::Take(const Recyclable& poolObject, const engine::Vec3& position, const engine::Quat& rotation) {
  Queue& queue = ShouldPool(poolObject);
  Recyclable& copy = *queue.front();
  queue.pop_front();
  // Cleared before Initialise, so that a Recycle called from there is not taken for a repeat and
  // ignored.
  copy._inPool = false;
  engine::GameObject& go = copy.gameObject();
  go.SetActive(true);
  go.transform().SetPosition(position);
  go.transform().SetRotation(rotation);
  copy.Initialise();
  return copy;
}

void PoolManager::RecycleObject(Recyclable& poolObject) {
  // Recycled twice (a timer and a hit in one frame) it would be handed out twice later.
  if (poolObject._inPool) return;
  // With a batch of 10 all handed out, the first copy to return finds its queue empty, so 10 new
  // ones are made and it becomes the eleventh.
  Queue& queue = ShouldPool(poolObject);
  for (engine::Rigidbody* body : poolObject.gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
    body->SetVelocity(engine::Vec3{0.0f});
    body->SetAngularVelocity(engine::Vec3{0.0f});
  }
  poolObject.gameObject().SetActive(false);
  poolObject._inPool = true;
  queue.emplace_back(&poolObject);
}

void PoolManager::InitPoolObjects(const Recyclable& poolObjects) { ShouldPool(poolObjects); }
