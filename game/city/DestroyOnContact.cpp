/*
 * Deletes the other object of a collision as soon as contact begins; a collision that names no
 * object is ignored.
 */
#include "game/city/DestroyOnContact.h"

#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

void DestroyOnContact::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) engine::Destroy(*collision.gameObject);
}
