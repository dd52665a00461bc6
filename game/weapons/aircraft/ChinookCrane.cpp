/*
 * Shoots a hook from the helicopter and, once it has stuck, hangs a chain of jointed links between
 * the crane point and the hook, drawn as a rope. FireCrane makes the hook, whose own collision
 * calls CraneImpact, which builds the chain and gives the helicopter its extra lift. Update then
 * keeps the rope on the links and lets go when a part or the load is gone. `joints` is empty while
 * the hook flies and filled while the chain hangs, and DetachCrane brings the crane back to idle.
 */
#include "game/weapons/aircraft/ChinookCrane.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/AudioController.h"
#include "game/weapons/aircraft/Chinook.h"
#include "game/weapons/aircraft/CraneEnd.h"

namespace {

/// The hook and the links never catch on the helicopter that carries them.
void IgnoreHelicopter(engine::GameObject& part, engine::Rigidbody* helicopterBody) {
  if (!helicopterBody) return;
  for (engine::Collider* mine : helicopterBody->gameObject().GetComponentsInChildren<engine::Collider>(true))
    for (engine::Collider* its : part.GetComponentsInChildren<engine::Collider>(true))
      engine::Physics::IgnoreCollision(*mine, *its);
}

}  // namespace

void ChinookCrane::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("chinook", chinook);
  v("rb", rb);
  v("craneJoint", craneJoint);
  v("line", line);
  v("mask", mask);
  v("craneEnd", craneEnd);
  v("audioSource", audioSource);
  v("craneActive", craneActive);
  v("joints", joints);
  v("crane", crane);
}

engine::Vec3 ChinookCrane::AimDirection() const { return engine::Normalized(transform().Forward()); }

void ChinookCrane::FireCrane() {
  if (craneActive) {
    DetachCrane();
    return;
  }
  const engine::Vec3 from = transform().Position();
  const engine::Vec3 aim = AimDirection();
  engine::RaycastHit hit;
  // The ray only decides whether to shoot and which way the hook faces; the hook then flies as a
  // body and sticks to what it meets first. A miss returns here, before the old hook is destroyed,
  // so a hook still in flight stays.
  if (!engine::Physics::Raycast(from, aim, hit, Reach, mask, engine::QueryTriggerInteraction::Ignore)) return;
  const CraneEnd* hookTemplate = craneEnd.Get();
  if (!hookTemplate) return;
  if (CraneEnd* old = crane.Get()) gameObject().scene()->Destroy(old->gameObject());
  engine::GameObject& hook =
      gameObject().scene()->Instantiate(hookTemplate->gameObject(), from + aim * 1.0f, engine::QuatIdentity);
  IgnoreHelicopter(hook, rb.Get());
  crane = hook.GetComponent<CraneEnd>();
  if (CraneEnd* end = crane.Get()) end->OnSpawn(*this, hit.point);
  ShowRope(2);
  if (AudioController* audio = AudioController::Controller.Get(); audio && _shotSound) audio->PlaySound(_shotSound);
  engine::RunStats::Add("crane_hooks_fired", 1.0);
}

void ChinookCrane::ShowRope(int count) {
  engine::LineRenderer* rope_ = line.Get();
  if (!rope_) return;
  rope_->SetPositionCount(count);
  if (rope) rope_->SetSharedMaterial(rope);
}

void ChinookCrane::Update() {
  engine::LineRenderer* rope_ = line.Get();
  if (!rope_) return;
  // The rope follows the hook in flight.
  if (joints.empty() && rope_->PositionCount() >= 2)
    if (const CraneEnd* end = crane.Get()) {
      rope_->SetPosition(0, transform().Position());
      rope_->SetPosition(1, end->transform().Position());
    }
  if (!craneActive) return;
  const CraneEnd* end = crane.Get();
  const engine::GameObject* load = end ? end->impactedObject.Get() : nullptr;
  for (size_t i = 0; i < joints.size(); ++i) {
    const engine::GameObject* entry = joints[i].Get();
    // A hook stuck to something without a body has no load, which `_loadHooked` tells apart from a
    // load that has been lost.
    const bool loadLost = _loadHooked && (!load || load->IsDestroying() || !load->ActiveInHierarchy());
    if (!entry || entry->IsDestroying() || loadLost) {
      // Detaching clears `joints`, so the loop must not go on after it.
      DetachCrane();
      return;
    }
    if (static_cast<int>(i) < rope_->PositionCount()) rope_->SetPosition(static_cast<int>(i), entry->transform().Position());
  }
  if (load) {
    const double raised = load->transform().Position().y - _loadStartY;
    if (raised > engine::RunStats::Get("crane_load_raised_max")) engine::RunStats::Set("crane_load_raised_max", raised);
  }
}

void ChinookCrane::CraneImpact(engine::Rigidbody* hitRb) {
  if (craneActive) return;
  craneActive = true;
  const engine::GameObject* linkTemplate = craneJoint.Get();
  CraneEnd* end = crane.Get();
  if (!linkTemplate || !end) return;
  engine::Scene& scene = *gameObject().scene();
  joints.clear();
  joints.emplace_back(&gameObject());
  const engine::Vec3 top = transform().Position();
  const engine::Vec3 bottom = end->transform().Position();
  const float dy = std::fabs(top.y - bottom.y);
  // Only the height counts, in whole metres: 5.7 m gives 2 * 5 = 10 links, set 0.5 m of height
  // apart. Below 1 m there are no links, the hook hangs straight from the helicopter's body, and
  // the division by `dy` below is not reached.
  const int count = LinksPerMetre * static_cast<int>(std::floor(dy));
  engine::Rigidbody* previous = rb.Get();
  for (int i = 0; i < count; ++i) {
    const float t = engine::Clamp01(static_cast<float>(i) / (LinksPerMetre * dy));
    engine::GameObject& link = scene.Instantiate(*linkTemplate, engine::Lerp(top, bottom, t), engine::QuatIdentity);
    IgnoreHelicopter(link, rb.Get());
    if (auto* joint = link.GetComponent<engine::CharacterJoint>()) joint->SetConnectedBody(previous);
    if (engine::Rigidbody* body = link.GetComponent<engine::Rigidbody>()) previous = body;
    joints.emplace_back(&link);
  }
  joints.emplace_back(&end->gameObject());
  // The hook already has the fixed joint made when it stuck; this second joint ties it to the
  // chain and lets RetractCrane treat it like a link.
  end->gameObject().AddComponent<engine::CharacterJoint>().SetConnectedBody(previous);
  // The extra lift is a third of the load's mass plus 0.04 for each entry of `joints`: a mass of 9
  // on 12 entries gives 3 + 0.48 = 3.48.
  if (Chinook* helicopter = chinook.Get())
    helicopter->additionalMass =
        (hitRb ? hitRb->Mass() / 3.0f : 0.0f) + static_cast<float>(joints.size()) * 0.1f / 2.5f;
  ShowRope(static_cast<int>(joints.size()));
  engine::RunStats::Set("crane_links", static_cast<double>(count));
  _loadHooked = hitRb != nullptr;
  if (hitRb) {
    _loadStartY = hitRb->gameObject().transform().Position().y;
    engine::RunStats::Add("crane_loads_hooked", 1.0);
  }
}

void ChinookCrane::RetractCrane() {
  if (!craneActive) return;
  const float dt = engine::Time::DeltaTime();
  for (size_t i = 1; i < joints.size(); ++i) {
    engine::GameObject* entry = joints[i].Get();
    engine::CharacterJoint* joint = entry ? entry->GetComponent<engine::CharacterJoint>() : nullptr;
    if (!joint) continue;
    joint->SetAutoConfigureConnectedAnchor(false);
    engine::Vec3 anchor = joint->ConnectedAnchor();
    // Heights are negative, so adding raises the link: 0.1 m a second, from -0.5 to the limit of
    // -0.05 in 4.5 seconds.
    anchor.y = engine::Clamp(anchor.y + dt / 10.0f, LongestLink, ShortestLink);
    joint->SetConnectedAnchor(anchor);
  }
}

void ChinookCrane::PlayRetractSound() {
  if (engine::AudioSource* source = audioSource.Get(); source && craneActive) source->Play();
}

void ChinookCrane::StopRetractSound() {
  if (engine::AudioSource* source = audioSource.Get(); source && craneActive) source->Stop();
}

void ChinookCrane::DetachCrane() {
  craneActive = false;
  _loadHooked = false;
  DestroyJointObjects();
  if (Chinook* helicopter = chinook.Get()) helicopter->additionalMass = 0.0f;
  if (engine::LineRenderer* rope_ = line.Get()) rope_->SetPositionCount(0);
  // Stopped directly, since StopRetractSound does nothing once `craneActive` is false.
  if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

void ChinookCrane::DestroyJointObjects() {
  engine::Scene* scene = gameObject().scene();
  // Entry 0 is the crane's own object and must survive. The load is not in the list, so it stays
  // in the scene.
  for (size_t i = 1; i < joints.size(); ++i)
    if (engine::GameObject* entry = joints[i].Get(); entry && scene) scene->Destroy(*entry);
  joints.clear();
}

// The helicopter's jump alone would stretch the chain across the city, so each part shifts by the
// same offset, transform and body together.
void ChinookCrane::Carry(const engine::Vec3& offset) {
  auto move = [&](engine::GameObject& go) {
    go.transform().SetPosition(go.transform().Position() + offset);
    if (engine::Rigidbody* body = go.GetComponent<engine::Rigidbody>()) body->SetPosition(go.transform().Position());
  };
  for (size_t i = 1; i < joints.size(); ++i)
    if (engine::GameObject* entry = joints[i].Get()) move(*entry);
  if (CraneEnd* end = crane.Get()) {
    // A hook in flight is not in `joints` yet; a hanging one was moved by the loop above and must
    // not move twice.
    if (!craneActive) move(end->gameObject());
    if (engine::GameObject* load = end->impactedObject.Get()) move(*load);
  }
}

void ChinookCrane::OnDestroy() {
  DetachCrane();
  // Catches a hook still in flight, which DetachCrane does not reach.
  if (CraneEnd* end = crane.Get(); end && !end->gameObject().IsDestroying())
    if (engine::Scene* scene = gameObject().scene()) scene->Destroy(end->gameObject());
}
