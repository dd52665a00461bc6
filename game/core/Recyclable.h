#pragma once
#include "engine/scene/Behaviour.h"

class PoolManager;

/// The base of every pooled object: taken out with PoolManager::NewObject, given back with
/// Recycle, never destroyed while its scene lives.
class Recyclable : public engine::Behaviour {
 public:
  /// Returns the object to the pool of the scene.
  virtual void Recycle();
  /// Called each time the object is taken out, after it was switched on and placed.
  virtual void Initialise() = 0;

  /// Waiting in its queue (switched off, a child of the pool).
  bool InPool() const { return _inPool; }

 private:
  friend class PoolManager;
  bool _inPool = false;
};
