/*
 * Flies a plane straight ahead until something hits it, then leaves it to physics, and deletes it
 * beyond either side edge. The body's gravity flag is the only state: off means flying, on means
 * falling.
 */
#include "game/traffic/PlaneVehicle.h"

#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

void PlaneVehicle::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("rb", rb);
}

void PlaneVehicle::Start() { rb = gameObject().GetComponentInParent<engine::Rigidbody>(); }

void PlaneVehicle::Update() {
  engine::Rigidbody* body = rb.Get();
  if (body && !body->UseGravity()) body->SetVelocity(transform().Forward() * engine::Time::DeltaTime() * SpeedFactor);
  const float x = transform().Position().x;
  if (x > EdgeX || x < -EdgeX) {
    // The body may belong to a parent object, so the parent is deleted to take the whole plane
    // with it.
    engine::Transform* parent = transform().Parent();
    scene()->Destroy(parent ? parent->gameObject() : gameObject());
  }
}

void PlaneVehicle::OnCollisionEnter(const engine::Collision&) {
  engine::Rigidbody* body = rb.Get();
  // Gravity already on means an earlier hit, so a plane is counted as downed once.
  if (!body || body->UseGravity()) return;
  body->SetUseGravity(true);
  // A plane flies with its attitude held; once hit it tumbles as it falls.
  body->SetConstraints(engine::RigidbodyConstraints::None);
  engine::RunStats::Add("planes_downed", 1.0);
}
