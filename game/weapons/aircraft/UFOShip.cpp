/*
 * Sits on the hull and passes its hits on to the `UFO` that owns it. Collisions and particle hits
 * are each reduced to one point and sent through `Blasted`.
 */
#include "game/weapons/aircraft/UFOShip.h"

#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/weapons/aircraft/UFO.h"

void UFOShip::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_ufo", _ufo);
}

void UFOShip::Awake() {
  // A reference set beforehand wins; otherwise the owner is sought up the hierarchy.
  if (!_ufo.Get()) _ufo = gameObject().GetComponentInParent<UFO>();
}

void UFOShip::Blasted(const engine::Vec3& pos) {
  UFO* ufo = _ufo.Get();
  if (ufo && ufo->gameObject().ActiveInHierarchy()) ufo->UFOBlasted(pos);
}

void UFOShip::OnCollisionEnter(const engine::Collision& collision) {
  // With no contact there is no point to burst at, so the hit is ignored.
  if (collision.ContactCount() == 0) return;
  Blasted(collision.GetContact(0).point);
}

void UFOShip::OnParticleCollision(engine::GameObject& other) {
  const engine::ParticleSystem* emitter = other.GetComponent<engine::ParticleSystem>();
  if (!emitter) return;
  // The first event's point is enough, since one hit bursts the saucer.
  if (emitter->GetCollisionEvents(gameObject(), _collisionEvents) > 0) Blasted(_collisionEvents.front().intersection);
}
