/*
 * Builds a turning wheel from a gondola template and joints. Start clones the gondolas, joins them
 * to the wheel's body and sets its first spin; each Update then adds torque for as long as
 * BracesHold finds every brace connected.
 */
#include "game/traffic/Wheel.h"

#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

void Wheel::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("spawnPos", spawnPos);
  v("wheelObject", wheelObject);
  v("podObject", podObject);
  v("braceJoints", braceJoints);
}

void Wheel::Start() {
  engine::Rigidbody* wheel = wheelObject.Get();
  const engine::GameObject* pod = podObject.Get();
  if (!wheel) return;
  const engine::Transform& frame = wheel->transform();
  // Starts at 1, so four points give three gondolas. Each clone becomes a child of this object,
  // though its point is read in the wheel's frame.
  for (size_t i = 1; pod && i < spawnPos.size(); ++i) {
    engine::GameObject& gondola = scene()->Instantiate(*pod, frame.TransformPoint(spawnPos[i]), frame.Rotation(), &transform());
    // A gondola's free hinge hangs it on the rim, so it swings as the wheel turns.
    for (engine::Joint* joint : gondola.GetComponentsInChildren<engine::Joint>())
      if (!joint->ConnectedBody()) joint->SetConnectedBody(wheel);
  }
  wheel->SetAngularVelocity({0.0f, 0.0f, Spin});
}

bool Wheel::BracesHold() const {
  for (const engine::Ref<engine::Joint>& brace : braceJoints) {
    const engine::Joint* joint = brace.Get();
    if (!joint || !joint->ConnectedBody()) return false;
  }
  return true;
}

void Wheel::Update() {
  // One missing or unconnected brace is enough to end the drive.
  if (!BracesHold()) return;
  engine::Rigidbody* wheel = wheelObject.Get();
  if (wheel && wheel->gameObject().ActiveInHierarchy()) wheel->AddTorque({0.0f, 0.0f, Spin});
}
