/*
 * Flies the hook as a physics body and, at its first contact, fastens it there with a fixed joint.
 * OnSpawn must run first, as it stores the crane and the body that the impact needs. The impact
 * ends by calling the crane's CraneImpact, which builds the chain down to the hook's final place.
 */
#include "game/weapons/aircraft/CraneEnd.h"

#include "engine/base/RunStats.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/weapons/aircraft/ChinookCrane.h"

void CraneEnd::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("rb", rb);
  v("fj", fj);
  v("impactedObject", impactedObject);
  v("craneBase", craneBase);
  v("impacted", impacted);
  v("impact", impact);
  v("impactPoint", impactPoint);
}

void CraneEnd::OnSpawn(ChinookCrane& craneParent, const engine::Vec3& hitPoint) {
  craneBase = &craneParent;
  const engine::Vec3 toHit = hitPoint - transform().Position();
  if (glm::length(toHit) > 1e-4f) transform().SetRotation(engine::LookRotation(toHit));
  rb = gameObject().GetComponent<engine::Rigidbody>();
  if (engine::Rigidbody* body = rb.Get()) {
    body->SetPosition(transform().Position());
    body->SetRotation(transform().Rotation());
    body->SetVelocity(craneParent.AimDirection() * LaunchSpeed);
  }
}

void CraneEnd::OnCollisionEnter(const engine::Collision& collision) {
  // The flag lets one contact count; a later one would add a second fixed joint and report to the
  // crane again.
  if (impacted || collision.contacts.empty()) return;
  engine::Rigidbody* hitBody = collision.rigidbody;
  engine::GameObject* touched = hitBody ? &hitBody->gameObject() : collision.gameObject;
  if (!touched) return;
  impact = touched;
  const engine::Vec3 contact = collision.contacts[0].point;
  // On a body the hook sits on the body's surface, so the fixed joint holds it there and
  // not a little way off where the contact was found.
  const engine::Vec3 stick = hitBody && collision.collider ? collision.collider->ClosestPoint(contact) : contact;
  transform().SetPosition(stick);
  impactPoint = touched->transform().InverseTransformPoint(stick);
  engine::Rigidbody* body = rb.Get();
  if (body) {
    body->SetPosition(stick);
    body->SetVelocity(engine::Vec3{0.0f});
    body->SetAngularVelocity(engine::Vec3{0.0f});
  }
  auto& joint = gameObject().AddComponent<engine::FixedJoint>();
  fj = &joint;
  // A stuck hook no longer collides, so it cannot push against the load it is fixed to.
  for (engine::Collider* own : gameObject().GetComponents<engine::Collider>()) own->SetEnabled(false);
  if (hitBody) {
    joint.SetConnectedBody(hitBody);
    impactedObject = &hitBody->gameObject();
  }
  impacted = true;
  engine::RunStats::Add("crane_hooks_stuck", 1.0);
  // Comes last because the crane measures the chain down to the hook's position, which has to be
  // final by now.
  if (ChinookCrane* crane = craneBase.Get()) crane->CraneImpact(hitBody);
}
