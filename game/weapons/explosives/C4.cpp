#include "game/weapons/explosives/C4.h"

#include "engine/physics/FixedJoint.h"

void C4::Detonate() {
  if (!_alive) return;
  _alive = false;
}

void C4::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_shakeAmount", _shakeAmount);
  v("_fj", _fj);
  v("_parent", _parent);
  v("_alive", _alive);
}
