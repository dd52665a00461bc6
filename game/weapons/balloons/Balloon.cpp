#include "game/weapons/balloons/Balloon.h"

void Balloon::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("hp", hp);
  v("alive", alive);
}

void Balloon::Initialise() { hp = 10.0f; }

void Balloon::FireWeapon2D_(InputProcess&) {
  hp = 10.0f;
  alive = true;
}

void Balloon::Damage(float damage) {
  hp -= damage;
  if (hp <= 0.0f) Pop();
}

void Balloon::Pop() {
  if (!alive) return;
  alive = false;
  Recycle();
}
