/*
 * Removes the whole object on its first contact, whatever it hit.
 */
#include "game/city/Bullet.h"

#include "engine/scene/SceneManager.h"

void Bullet::OnCollisionEnter(const engine::Collision&) { engine::Destroy(gameObject()); }
