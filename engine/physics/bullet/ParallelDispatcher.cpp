#include "engine/physics/bullet/ParallelDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btPoolAllocator.h>

#include <algorithm>

namespace engine::detail {

namespace {

// Fewer pairs than this (a few dozen bodies) are not worth waking the workers for.
constexpr int MinParallelPairs = 192;

// Shapes whose pair with a convex shape runs on its own: the algorithm made for it keeps its
// manifold from its creation and makes its per-triangle algorithms through the dispatcher.
bool MeshLike(int type) {
  return type == TRIANGLE_MESH_SHAPE_PROXYTYPE || type == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE ||
         type == TERRAIN_SHAPE_PROXYTYPE || type == STATIC_PLANE_PROXYTYPE;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// WorkerPool

WorkerPool::~WorkerPool() { Resize(0); }

void WorkerPool::Resize(int count) {
  count = std::max(0, count);
  if (count == Size()) return;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stop = true;
    ++_generation;
  }
  _wake.notify_all();
  for (std::thread& t : _threads) t.join();
  _threads.clear();
  _stop = false;
  for (int i = 0; i < count; ++i) _threads.emplace_back([this] { Loop(); });
}

void WorkerPool::Work(Batch& batch) {
  for (;;) {
    const int begin = batch.next.fetch_add(batch.chunk, std::memory_order_relaxed);
    if (begin >= batch.count) return;
    const int end = std::min(batch.count, begin + batch.chunk);
    for (int i = begin; i < end; ++i) batch.body(batch.context, i);
    batch.done.fetch_add(end - begin, std::memory_order_acq_rel);
  }
}

void WorkerPool::Loop() {
  std::uint64_t seen = 0;
  for (;;) {
    std::shared_ptr<Batch> batch;
    {
      std::unique_lock<std::mutex> lock(_mutex);
      _wake.wait(lock, [&] { return _stop || _generation != seen; });
      if (_stop) return;
      seen = _generation;
      batch = _batch;
    }
    // A worker that wakes late finds its batch shared out already and goes back to waiting.
    if (batch) Work(*batch);
  }
}

void WorkerPool::Run(int count, int chunk, void (*body)(void*, int), void* context) {
  if (count <= 0) return;
  if (_threads.empty()) {
    for (int i = 0; i < count; ++i) body(context, i);
    return;
  }
  auto batch = std::make_shared<Batch>();
  batch->body = body;
  batch->context = context;
  batch->count = count;
  batch->chunk = std::max(1, chunk);
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _batch = batch;
    ++_generation;
  }
  _wake.notify_all();
  Work(*batch);
  // Items taken by workers may still be running: wait for them, yielding the core meanwhile.
  while (batch->done.load(std::memory_order_acquire) < count) std::this_thread::yield();
  std::lock_guard<std::mutex> lock(_mutex);
  if (_batch == batch) _batch.reset();
}

// ---------------------------------------------------------------------------------------
// ParallelDispatcher

ParallelDispatcher::ParallelDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}

ParallelDispatcher::~ParallelDispatcher() { _pool.Resize(0); }

void ParallelDispatcher::SetWorkers(int count) { _pool.Resize(count); }

namespace {
// The manifold made in order for the pair a thread is running, handed over when the pair's
// algorithm asks for one (a convex pair's first run).
thread_local btPersistentManifold* t_premade = nullptr;
}  // namespace

bool ParallelDispatcher::CanRunAside(btBroadphasePair& pair, btPersistentManifold*& premade) {
  premade = nullptr;
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // A pair of sleeping or unresponsive sides does nothing: no use sending it to a worker.
  if (!needsCollision(a, b)) return false;
  const btCollisionShape* sa = a->getCollisionShape();
  const btCollisionShape* sb = b->getCollisionShape();
  const bool convexA = sa->isConvex(), convexB = sb->isConvex();
  if (!(convexA && convexB) && !(convexA && MeshLike(sb->getShapeType())) &&
      !(convexB && MeshLike(sa->getShapeType())))
    return false;  // compounds make child algorithms and manifolds as they go
  if (!pair.m_algorithm) {
    // A new pair: its algorithm is made here, in order, as the near callback would make it.
    btCollisionObjectWrapper wa(nullptr, sa, a, a->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, sb, b, b->getWorldTransform(), -1, -1);
    pair.m_algorithm = findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return false;  // nothing to run
  }
  _manifolds.resize(0);
  pair.m_algorithm->getAllContactManifolds(_manifolds);
  if (_manifolds.size() > 0) return true;
  if (!(convexA && convexB)) return false;
  // A convex pair makes its manifold on its first run, before anything else: it is made now,
  // where it would have been made, and handed to the pair when it asks.
  premade = btCollisionDispatcher::getNewManifold(a, b);
  return true;
}

void ParallelDispatcher::RunPair(void* self, int item) {
  auto& d = *static_cast<ParallelDispatcher*>(self);
  const Aside& aside = d._aside[static_cast<size_t>(item)];
  t_premade = aside.premade;
  defaultNearCallback(*aside.pair, d, *d._info);
  if (t_premade) {  // never asked for: given back after the batch
    std::lock_guard<std::mutex> lock(d._poolMutex);
    d._unused.push_back(t_premade);
    t_premade = nullptr;
  }
}

btPersistentManifold* ParallelDispatcher::getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) {
  if (btPersistentManifold* m = t_premade) {
    t_premade = nullptr;
    return m;
  }
  if (_parallel.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> lock(_poolMutex);
    return btCollisionDispatcher::getNewManifold(b0, b1);
  }
  return btCollisionDispatcher::getNewManifold(b0, b1);
}

void ParallelDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                                   btDispatcher* dispatcher) {
  _lastParallel = 0;
  if (_pool.Size() == 0 || info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE ||
      info.m_deterministicOverlappingPairs || getNearCallback() != &defaultNearCallback ||
      pairCache->getNumOverlappingPairs() < MinParallelPairs) {
    btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
    return;
  }
  // Bullet's own loop over the pairs, which keeps every pair (the near callback never asks
  // for one to be removed).
  btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
  _aside.clear();
  _info = &info;
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphasePair& pair = pairs[i];
    btPersistentManifold* premade = nullptr;
    if (CanRunAside(pair, premade))
      _aside.push_back({&pair, premade});
    else
      defaultNearCallback(pair, *this, info);
  }
  const int count = static_cast<int>(_aside.size());
  if (count < MinParallelPairs) {
    for (int i = 0; i < count; ++i) RunPair(this, i);
  } else {
    _parallel.store(true, std::memory_order_release);
    const int chunk = std::max(4, count / ((_pool.Size() + 1) * 8));
    _pool.Run(count, chunk, &RunPair, this);
    _parallel.store(false, std::memory_order_release);
    _lastParallel = count;
  }
  for (btPersistentManifold* m : _unused) releaseManifold(m);
  _unused.clear();
}

void* ParallelDispatcher::allocateCollisionAlgorithm(int size) {
  if (_parallel.load(std::memory_order_acquire)) return btAlignedAlloc(static_cast<size_t>(size), 16);
  return btCollisionDispatcher::allocateCollisionAlgorithm(size);
}

void ParallelDispatcher::freeCollisionAlgorithm(void* ptr) {
  if (_parallel.load(std::memory_order_acquire)) {
    if (!m_collisionAlgorithmPoolAllocator->validPtr(ptr)) {
      btAlignedFree(ptr);
      return;
    }
    std::lock_guard<std::mutex> lock(_poolMutex);
    btCollisionDispatcher::freeCollisionAlgorithm(ptr);
    return;
  }
  btCollisionDispatcher::freeCollisionAlgorithm(ptr);
}

}  // namespace engine::detail
