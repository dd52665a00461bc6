/*
 * Keeps a collider's settings and forwards changes and lifecycle events to the single
 * PhysicsWorld, which does the simulation work. Setters store the new value before notifying the
 * world, so it can read the updated field.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

using detail::PhysicsWorld;

// `_state` is left out of the list, so a copy starts with its own default state, not the source's.
Collider::Collider(const Collider& o)
    : Component(o),
      _isTrigger(o._isTrigger),
      _friction(o._friction),
      _bounciness(o._bounciness),
      _excludeLayers(o._excludeLayers) {}

Collider::~Collider() {
  // Without state there is nothing to forget, so the world is not touched.
  if (_state.Get()) PhysicsWorld::Get().ColliderForget(*this, false);
}

void Collider::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  PhysicsWorld::Get().ColliderKindChanged(*this);
}

void Collider::SetFriction(float friction) {
  // Negative friction becomes 0; there is no upper cap, unlike bounciness.
  _friction = friction < 0.0f ? 0.0f : friction;
  PhysicsWorld::Get().ColliderMaterialChanged(*this);
}

void Collider::SetBounciness(float bounciness) {
  _bounciness = Clamp01(bounciness);
  PhysicsWorld::Get().ColliderMaterialChanged(*this);
}

void Collider::SetExcludeLayers(std::uint32_t layers) {
  if (_excludeLayers == layers) return;
  _excludeLayers = layers;
  PhysicsWorld::Get().ColliderFilterChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const { return PhysicsWorld::Get().OwnerOf(*this); }

void Collider::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("isTrigger", _isTrigger);
  v("friction", _friction);
  v("bounciness", _bounciness);
  // The mask passes through a signed int and is stored back, so a visitor's change reaches the
  // field. Bit 31 alone becomes -2147483648 and returns as the same bit.
  int exclude = static_cast<int>(_excludeLayers);
  v("excludeLayers", exclude);
  _excludeLayers = static_cast<std::uint32_t>(exclude);
}

void Collider::Awake() { PhysicsWorld::Get().EnsureRegistered(); }
void Collider::OnEnable() { PhysicsWorld::Get().ColliderEnabled(*this); }
void Collider::OnDisable() { PhysicsWorld::Get().ColliderDisabled(*this); }
void Collider::OnDestroy() { PhysicsWorld::Get().ColliderForget(*this, true); }

void Collider::ShapeChanged() {
  // Shape edits made before any state exists are only kept in the fields.
  if (_state.Get()) PhysicsWorld::Get().ColliderShapeChanged(*this);
}

Vec3 Collider::WorldPoint(const Vec3& local) const { return transform().TransformPoint(local); }

}  // namespace engine
