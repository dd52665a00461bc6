#include "engine/physics/Collider.h"

#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

using detail::PhysicsWorld;

Collider::Collider(const Collider& o)
    : Component(o), _isTrigger(o._isTrigger), _friction(o._friction), _bounciness(o._bounciness) {}

Collider::~Collider() {
  if (_state.Get()) PhysicsWorld::Get().ColliderForget(*this, false);
}

void Collider::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  PhysicsWorld::Get().ColliderKindChanged(*this);
}

void Collider::SetFriction(float friction) {
  _friction = friction < 0.0f ? 0.0f : friction;
  PhysicsWorld::Get().ColliderMaterialChanged(*this);
}

void Collider::SetBounciness(float bounciness) {
  _bounciness = Clamp01(bounciness);
  PhysicsWorld::Get().ColliderMaterialChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const { return PhysicsWorld::Get().OwnerOf(*this); }

void Collider::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("isTrigger", _isTrigger);
  v("friction", _friction);
  v("bounciness", _bounciness);
}

void Collider::Awake() { PhysicsWorld::Get().EnsureRegistered(); }
void Collider::OnEnable() { PhysicsWorld::Get().ColliderEnabled(*this); }
void Collider::OnDisable() { PhysicsWorld::Get().ColliderDisabled(*this); }
void Collider::OnDestroy() { PhysicsWorld::Get().ColliderForget(*this, true); }

void Collider::ShapeChanged() {
  if (_state.Get()) PhysicsWorld::Get().ColliderShapeChanged(*this);
}

Vec3 Collider::WorldPoint(const Vec3& local) const { return transform().TransformPoint(local); }

}  // namespace engine
