/*
 * Keeps the drawn segment on the next link each frame until the tie is lost, either because the
 * next body is gone or because the joint broke. Both ways clear `connectedBody`, which ends the
 * per-frame work.
 */
#include "game/city/CableDynamic.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

void CableDynamic::Update() {
  if (!connectedBody) return;
  engine::CharacterJoint* tie = joint.Get();
  engine::Rigidbody* next = tie ? tie->ConnectedBody() : nullptr;
  if (next) {
    if (engine::LineRenderer* line = lineRenderer.Get(); line && line->PositionCount() > 1)
      line->SetPosition(1, transform().InverseTransformPoint(next->transform().Position()));
    return;
  }
  // The next link is gone: this end hangs loose.
  if (tie) engine::Destroy(*tie);
  connectedBody = false;
}

void CableDynamic::OnJointBreak(float) {
  connectedBody = false;
  // Point 1 is in the link's own frame, so the loose end becomes a one-unit stub that turns with
  // the link.
  if (engine::LineRenderer* line = lineRenderer.Get(); line && line->PositionCount() > 1)
    line->SetPosition(1, engine::Vec3{1.0f, 0.0f, 0.0f});
}

void CableDynamic::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("rb", rb);
  v("joint", joint);
  v("lineRenderer", lineRenderer);
  v("connectedBody", connectedBody);
}
