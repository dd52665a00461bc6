/*
 * Lays links one unit apart from `start` towards `end` and chains them by their joints. Each
 * link's own joint points onward, so it can be connected only once the following link exists, and
 * the last one is tied to `end` after the loop.
 */
#include "game/city/CableSpawner.h"

#include <glm/glm.hpp>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/city/CableDynamic.h"

void CableSpawner::Start() {
  _links = 0;
  if (!cablePiece || !start || !end) return;
  const engine::Vec3 a = start->transform().Position();
  const engine::Vec3 b = end->transform().Position();
  const float length = glm::length(b - a);
  // Coinciding ends would divide by zero here.
  const engine::Vec3 u = length < 0.00001f ? engine::Vec3{0.0f} : (b - a) / length;
  const float z = transform().Position().z;
  CableDynamic* previous = nullptr;
  // A length of 3.5 gives four links, at 0, 1, 2 and 3 units.
  for (int i = 0; static_cast<float>(i) < length; ++i) {
    const float f = static_cast<float>(i);
    CableDynamic& link = engine::Instantiate(*cablePiece, engine::Vec3{a.x + u.x * f, a.y + u.y * f, z},
                                             engine::Euler(u.x, u.y, u.z), &transform());
    // The first link needs a second joint back to `start`, since its own is kept for the onward
    // tie.
    if (!previous) {
      auto& tie = link.gameObject().AddComponent<engine::CharacterJoint>();
      tie.SetAnchor(engine::Vec3{0.0f});
      tie.SetConnectedBody(start.Get());
    } else if (previous->joint) {
      previous->joint->SetConnectedBody(link.rb.Get());
    }
    previous = &link;
    ++_links;
  }
  if (previous && previous->joint) previous->joint->SetConnectedBody(end.Get());
}

void CableSpawner::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("cablePiece", cablePiece);
  v("start", start);
  v("end", end);
}
