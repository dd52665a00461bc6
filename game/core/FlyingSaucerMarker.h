#pragma once
#include "engine/base/Math.h"

/// Marks the behaviours of the flying saucers, so that storms can bring a saucer down
/// without knowing the saucer code: the steerable saucer (`UFOControllable`), a fired
/// saucer (`UFO`) and a fired saucer's hull (`UFOShip`) implement it. Found on the object
/// that was hit with `GetComponent<FlyingSaucerMarker>()`.
class FlyingSaucerMarker {
 public:
  virtual ~FlyingSaucerMarker() = default;
  /// True on the steerable saucer: acid rain then calls DestroyUFO instead of UFOBlasted.
  virtual bool IsControllable() const { return false; }
  /// The steerable saucer comes down (hidden, the menu back to its first window).
  virtual void DestroyUFO() {}
  /// A fired saucer bursts at pos.
  virtual void UFOBlasted(const engine::Vec3& /*pos*/) {}
  /// A hit on a fired saucer's hull at pos (the hull passes it on to its saucer).
  virtual void Blasted(const engine::Vec3& /*pos*/) {}
};
