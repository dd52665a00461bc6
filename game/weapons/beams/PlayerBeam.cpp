/*
 * Turns the particle hits of a beam into damage. FireBeam and StopBeam only run the sound and the
 * particles; the particles' collisions then arrive in OnParticleCollision, which hands each hit
 * point to BlastObject. That chooses by layer what happens, and loose bodies are either removed by
 * CheckDisintegrate or pushed by AddExplosionForce. Two points matter throughout: removal is
 * measured from the beam's own position, while the push starts from the hit.
 */
#include "game/weapons/beams/PlayerBeam.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/base/RunStats.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/airdefence/SAMSite.h"
#include "game/city/BuildingBlock.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/traffic/Car.h"
#include "game/weapons/base/WeaponBase.h"

void PlayerBeam::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("debrisPsTemplate", debrisPsTemplate);
  v("disintegrateRadius", disintegrateRadius);
  v("explosionForce", explosionForce);
  v("blastRadius", blastRadius);
  v("audioSource", audioSource);
  v("part", part);
  v("_destroyedPieces", _destroyedPieces);
}

void PlayerBeam::Awake() {
  part = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
  audioSource = gameObject().GetComponentInChildren<engine::AudioSource>(true);
  collisionEvents.clear();
}

void PlayerBeam::FireBeam() {
  if (!gameObject().ActiveInHierarchy()) return;
  if (engine::AudioSource* source = audioSource.Get()) source->Play();
  if (engine::ParticleSystem* ps = part.Get()) ps->Play();
}

void PlayerBeam::StopBeam() {
  if (!gameObject().ActiveInHierarchy()) return;
  if (engine::ParticleSystem* ps = part.Get()) ps->Stop();
  if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

void PlayerBeam::OnParticleCollision(engine::GameObject& other) {
  engine::ParticleSystem* ps = part.Get();
  if (!ps) return;
  ps->GetCollisionEvents(other, collisionEvents);
  // Copied out: a blast may remove `other`, but its hits of this frame still count.
  for (const engine::ParticleCollisionEvent& e : collisionEvents) {
    if (other.IsDestroying()) break;
    BlastObject(other, e.intersection);
  }
}

void PlayerBeam::BlastObject(engine::GameObject& other, const engine::Vec3& pos) {
  const engine::Vec3 beam = transform().Position();
  const int layer = other.Layer();
  if (layer == Layers::BuildingBlock) {
    if (BuildingBlock* block = other.GetComponent<BuildingBlock>()) {
      block->Shatter(0);
      // Shattering comes first, then each piece is removed or pushed by itself. A reference whose
      // body is gone yields null, which both helpers accept.
      for (const engine::Ref<engine::Rigidbody>& piece : block->_childRigidbodies)
        if (!CheckDisintegrate(piece.Get(), beam)) AddExplosionForce(piece.Get(), pos);
    }
    return;
  }
  engine::Rigidbody* body = nullptr;
  if (engine::Collider* collider = other.GetComponent<engine::Collider>()) body = WeaponBase::FindBody(*collider);
  if (body && layer == Layers::Car) {
    if (Car* car = other.GetComponent<Car>())
      car->Impact(glm::distance(beam, other.transform().Position()) - blastRadius);
  }
  // Reached only by a site without a rigidbody; one with a body is pushed below instead.
  if (!body && layer == Layers::SAMSite) {
    if (SAMSite* site = other.GetComponent<SAMSite>()) site->DestroyObject();
  }
  if (body && !CheckDisintegrate(body, beam)) {
    // For a car the blast centre is put one unit lower, so the push lifts it more. Cars always get
    // this far, because CheckDisintegrate refuses their layer.
    const engine::Vec3 centre = layer == Layers::Car ? pos - engine::Vec3{0.0f, 1.0f, 0.0f} : pos;
    AddExplosionForce(body, centre);
  }
}

// Only pieces, blocks and objects on the default layer can vanish. With the default radius of 1, a
// body 0.8 from srcPos is removed and one at 1.4 is left for the caller to push.
bool PlayerBeam::CheckDisintegrate(engine::Rigidbody* body, const engine::Vec3& srcPos) {
  if (!body) return false;
  engine::GameObject& object = body->gameObject();
  const int layer = object.Layer();
  if (layer != Layers::BuildingPiece && layer != Layers::Default &&
      layer != Layers::BuildingBlock)
    return false;
  if (glm::distance(srcPos, body->Position()) > disintegrateRadius) return false;
  // Several particles can hit the same object before it is gone. The list makes sure it is
  // destroyed, counted and given its debris effect only once.
  const bool already = std::any_of(_destroyedPieces.begin(), _destroyedPieces.end(),
                                   [&](const engine::Ref<engine::GameObject>& r) { return r.Get() == &object; });
  if (already) return false;
  // Forget pieces that are gone, so the list only holds what could still be hit.
  std::erase_if(_destroyedPieces, [](const engine::Ref<engine::GameObject>& r) { return !r; });
  _destroyedPieces.emplace_back(&object);
  // Taken before Destroy, because the debris effect needs the place after the object has been
  // given up.
  const engine::Vec3 position = body->Position();
  object.scene()->Destroy(object);
  if (GfxEffect* debris = debrisPsTemplate.Get())
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->NewObject(*debris, position, engine::QuatIdentity);
  engine::RunStats::Add("player_beam_removed", 1.0);
  return true;
}

void PlayerBeam::AddExplosionForce(engine::Rigidbody* body, const engine::Vec3& blastPosition) {
  if (!body) return;
  // The zero is the upward modifier: the push goes straight out from blastPosition, with no extra
  // lift.
  body->AddExplosionForce(explosionForce, blastPosition, blastRadius, 0.0f, engine::ForceMode::Force);
}
