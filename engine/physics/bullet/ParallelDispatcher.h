#pragma once
// Bullet's collision dispatcher with the narrow phase of established pairs spread over a few
// worker threads. Internal to the backend.
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::detail {

/// A few threads that share out the items of one batch at a time with the calling thread.
/// The caller takes part and returns once every item is done; a batch runs `body(item)` for
/// each item once, in no particular order.
class WorkerPool {
 public:
  WorkerPool() = default;
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  /// Starts or stops threads until `count` wait for work (0: the caller does everything).
  void Resize(int count);
  int Size() const { return static_cast<int>(_threads.size()); }
  /// Runs `body(i)` for i in [0, count), `chunk` items at a time, on the workers and the caller.
  void Run(int count, int chunk, void (*body)(void* context, int item), void* context);

 private:
  struct Batch {
    void (*body)(void*, int) = nullptr;
    void* context = nullptr;
    int count = 0;
    int chunk = 1;
    std::atomic<int> next{0};
    std::atomic<int> done{0};
  };
  static void Work(Batch& batch);
  void Loop();

  std::vector<std::thread> _threads;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::shared_ptr<Batch> _batch;  // the batch being shared out (workers keep their own copy)
  std::uint64_t _generation = 0;
  bool _stop = false;
};

/// Runs the near callback of every pair as Bullet does, in Bullet's order, except that pairs
/// that touch nothing shared (convex against convex or against a triangle mesh) are gathered
/// and run on the worker pool afterwards. Each such pair writes only its own manifold, so a
/// step ends exactly as it would on one thread: whatever a pair creates (its algorithm, its
/// manifold, a compound's child algorithms) is made in the ordered pass, where Bullet would
/// make it; a new convex pair's manifold, which its algorithm asks for on its first run, is
/// made there too and handed over when asked for.
/// While the pool runs, collision algorithms (a triangle mesh pair makes one per triangle)
/// come from the heap instead of the dispatcher's pool, which is not made for threads.
class ParallelDispatcher final : public btCollisionDispatcher {
 public:
  explicit ParallelDispatcher(btCollisionConfiguration* config);
  ~ParallelDispatcher() override;

  /// Worker threads besides the stepping thread; 0 runs every pair on the stepping thread.
  void SetWorkers(int count);
  int Workers() const { return _pool.Size(); }
  /// Pairs run on the pool in the last step (0 when it ran them all serially).
  int LastParallelPairs() const { return _lastParallel; }

  void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;
  btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override;
  void* allocateCollisionAlgorithm(int size) override;
  void freeCollisionAlgorithm(void* ptr) override;

 private:
  struct Aside {
    btBroadphasePair* pair;
    btPersistentManifold* premade;  // made in order for a new convex pair, else null
  };
  bool CanRunAside(btBroadphasePair& pair, btPersistentManifold*& premade);
  static void RunPair(void* self, int item);

  WorkerPool _pool;
  std::vector<Aside> _aside;
  std::vector<btPersistentManifold*> _unused;
  btManifoldArray _manifolds;
  const btDispatcherInfo* _info = nullptr;
  std::atomic<bool> _parallel{false};
  std::mutex _poolMutex;
  int _lastParallel = 0;
};

}  // namespace engine::detail
