#include "game/city/DestroyPiece.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

void DestroyPiece::OnTriggerEnter(engine::Collider& other) {
  // A collider on a child of a body stands for the whole body.
  engine::GameObject* target = &other.gameObject();
  if (engine::Rigidbody* body = other.AttachedRigidbody()) target = &body->gameObject();
  if (target->Layer() == _cableLayer || other.gameObject().Layer() == _cableLayer) return;
  engine::Destroy(*target);
}

void DestroyPiece::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_cableLayer", _cableLayer);
}
