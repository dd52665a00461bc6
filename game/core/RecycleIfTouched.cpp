/*
 * Passes the collider from solid and trigger contacts alike to one helper, which calls Recycle on
 * the Recyclable of the collider's own object, if there is one.
 */
#include "game/core/RecycleIfTouched.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "game/core/Recyclable.h"

namespace {
void RecycleOwner(engine::Collider* collider) {
  if (!collider) return;
  if (auto* r = collider->gameObject().GetComponent<Recyclable>()) r->Recycle();
}
}  // namespace

void RecycleIfTouched::OnCollisionEnter(const engine::Collision& collision) { RecycleOwner(collision.collider); }
void RecycleIfTouched::OnTriggerEnter(engine::Collider& other) { RecycleOwner(&other); }
