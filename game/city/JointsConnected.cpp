/*
 * Cuts an object loose by deleting its listed joints while sparing index 0; the list itself keeps
 * its length.
 */
#include "game/city/JointsConnected.h"

#include "engine/physics/Joint.h"
#include "engine/scene/SceneManager.h"

void JointsConnected::ClearConnections() {
  // The test reads i before the decrement, so three joints are deleted as 2, then 1, and an empty
  // list gives no pass.
  for (size_t i = _joints.size(); i-- > 1;)
    if (engine::Joint* joint = _joints[i].Get()) engine::Destroy(*joint);
}

void JointsConnected::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_joints", _joints);
}
