/*
 * Moves objects between two linked portals and uses their tags to remember where they are.
 * OnTriggerEnter gives the traveller the exit's tag and moves it there; the exit then ignores it
 * until OnTriggerExit changes the tag to "NoPortal". Nothing passes until EnablePortal has been
 * called on both.
 */
#include "game/weapons/beams/Portal.h"

#include "engine/base/RunStats.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/city/BuildingBlock.h"
#include "game/city/JointsConnected.h"
#include "game/core/AudioController.h"
#include "game/core/Layers.h"
#include "game/framework/Achievements/AchievementsController.h"
#include "game/weapons/base/WeaponBase.h"

void Portal::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_connectedPortal", _connectedPortal);
  v("_particles", _particles);
  v("_blastParticles", _blastParticles);
  v("_collider", _collider);
  v("_portalTag", _portalTag);
}

void Portal::Awake() {
  _collider = gameObject().GetComponent<engine::Collider>();
  // The two portals need different tags. With equal ones, leaving the entry would already clear
  // the mark and the exit would send the object back.
  _portalTag = gameObject().tag;
}

bool Portal::IsOpen() const { return _collider && _collider->Enabled(); }

void Portal::EnablePortal(const engine::Vec3& pos) {
  // Moved before the trigger goes on, so a portal that was closed does not open at its old place.
  transform().SetPosition(pos);
  if (engine::Collider* c = _collider.Get()) c->SetEnabled(true);
  if (engine::ParticleSystem* ps = _particles.Get()) ps->Play();
}

engine::GameObject& Portal::Traveller(engine::Collider& other) {
  if (engine::Rigidbody* body = other.AttachedRigidbody()) return body->gameObject();
  return other.gameObject();
}

void Portal::TagShatteredPieces(engine::GameObject& object, const std::string& tag) {
  if (object.Layer() != Layers::BuildingBlock) return;
  BuildingBlock* block = object.GetComponent<BuildingBlock>();
  engine::GameObject* shattered = block ? block->ShatteredBlock() : nullptr;
  if (!shattered) return;
  for (engine::Transform* child : shattered->transform().Children()) child->gameObject().tag = tag;
}

void Portal::OnTriggerEnter(engine::Collider& other) {
  Portal* exit = _connectedPortal.Get();
  if (!exit || !exit->IsOpen() || other.IsTrigger()) return;
  engine::GameObject& object = Traveller(other);
  if (object.tag == _portalTag) return;
  // A copy, because object.tag is overwritten below while the later checks still need the tag the
  // object came with.
  const std::string tag = object.tag;

  if (tag == "ConnectedJoints") {
    if (JointsConnected* joints = object.GetComponent<JointsConnected>()) joints->ClearConnections();
  }
  if (tag == "Plane") {
    if (auto* achievements = Orvane::Achievements::AchievementsController::controller())
      achievements->FindAndUnlockAchievement(1, Orvane::Achievements::AchievementType::FAST_TRAVEL);
  }
  if (tag != "Missile") {
    // Slower bodies have their drag set to 0, which also clears the drag left by an earlier fast
    // passage. At 25 units per second a body leaves with 0.5, at 15 with none.
    if (engine::Rigidbody* body = other.AttachedRigidbody())
      body->SetDrag(glm::length(body->Velocity()) > FastSpeed ? FastDrag : 0.0f);
  }

  // The tag has to be in place before the exit's trigger reports the object, or it would be sent
  // straight back.
  object.tag = exit->_portalTag;
  object.transform().SetPosition(exit->transform().Position());
  TagShatteredPieces(object, exit->_portalTag);

  for (Portal* p : {this, exit}) {
    if (engine::ParticleSystem* flash = p->_blastParticles.Get()) flash->Play();
    if (AudioController* audio = AudioController::Controller.Get(); audio && p->_portalSound)
      audio->PlaySound(p->_portalSound);
  }
  // Cleared after the move; otherwise the trail would draw a streak from one portal to the other.
  if (tag == "Missile")
    if (engine::TrailRenderer* trail = object.GetComponentInChildren<engine::TrailRenderer>()) trail->Clear();
  engine::RunStats::Add("portal_passages", 1.0);
}

void Portal::OnTriggerExit(engine::Collider& other) {
  if (other.IsTrigger()) return;
  engine::GameObject& object = Traveller(other);
  // An object just sent away also leaves the entry's trigger, but it carries the exit's tag by
  // then, so its mark survives.
  if (object.tag != _portalTag) return;
  object.tag = "NoPortal";
  TagShatteredPieces(object, "NoPortal");
}
