/*
 * Times a pooled ball's life: it stays at full size while `_aliveTime` runs down, then shrinks
 * until Update recycles it.
 */
#include "game/weapons/explosives/Fireball.h"

#include "engine/base/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

void Fireball::Fields(engine::FieldVisitor& v) {
  Recyclable::Fields(v);
  v("_aliveTime", _aliveTime);
  v("_shrink", _shrink);
}

void Fireball::Awake() {
  _rb = gameObject().GetComponent<engine::Rigidbody>();
  _rend = gameObject().GetComponentInChildren<engine::Renderer>();
  _originalAliveTime = _aliveTime;
}

void Fireball::Initialise() {
  transform().SetLocalScale(engine::Vec3{StartScale});
  _shrink = 1.0f;
  // Update counts `_aliveTime` itself down, so each reuse needs the value Awake saved.
  _aliveTime = _originalAliveTime;
  if (engine::Rigidbody* body = _rb.Get()) body->SetDrag(0.0f);
}

void Fireball::Update() {
  if (_aliveTime > 0.0f) {
    _aliveTime -= engine::Time::DeltaTime();
    return;
  }
  // Half a second into the shrinking, `_shrink` is 0.75 and the scale 1.5 * 0.75 = 1.125.
  _shrink -= engine::Time::DeltaTime() * 0.5f;
  transform().SetLocalScale(engine::Vec3{StartScale * _shrink});
  if (_shrink <= 0.0f) Recycle();
}
