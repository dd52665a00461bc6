/*
 * Keeps one beam under the held pointer and pulls bodies towards it by overwriting their velocity.
 * Activate starts the effect, the looping sound and the delay; PositionBeam moves the beam and
 * calls FireBeam once the delay has run out; Deactivate stops effect and sound. Whether the beam
 * is on is read from the particle system, so without one PositionBeam does nothing. Awake also
 * chains a hook into InputProcess::BeamFiring, which OnDestroy undoes.
 */
#include "game/weapons/gravity/GravityBeam.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/airdefence/RocketBuilding.h"
#include "game/city/PhysicsUtility.h"
#include "game/core/AudioController.h"
#include "game/core/InputProcess.h"
#include "game/core/Layers.h"
#include "game/framework/Achievements/AchievementsController.h"
#include "game/traffic/Car.h"
#include "game/weapons/explosives/Fireball.h"

namespace {

// Closer than this a body counts as being at the centre and is stopped, as dividing by so small a
// length gives no usable direction.
constexpr float AtBeam = 0.00001f;
/// The share of the remaining way the beam closes on the pointer per second.
constexpr float FollowRate = 5.0f;

}  // namespace

void GravityBeam::Fields(engine::FieldVisitor& v) {
  AmmoWeaponBase::Fields(v);
  v("_gravityBeam", _gravityBeam);
  v("_selectableLayers", _selectableLayers);
  v("_hitDelay", _hitDelay);
  v("_activation", _activation);
}

void GravityBeam::Awake() {
  Instance = this;
  _skyColour = engine::Color(0.2f, 0.0f, 0.2f, 1.0f);
  // A held beam is a drag on the world that must not pan the camera: pointer input counts
  // it as processing, besides any beam that hooked in before.
  _previousBeamFiring = InputProcess::BeamFiring;
  // The hook holds a Ref, not `this`, and tests it on each call, so it falls through to the
  // previous hook once the beam is gone.
  engine::Ref<GravityBeam> self = this;
  InputProcess::BeamFiring = [self, previous = _previousBeamFiring] {
    return (self && self->IsActive()) || (previous && previous());
  };
}

void GravityBeam::OnDestroy() {
  // When a newer beam has taken Instance, the hook in place is that beam's; restoring here would
  // cut it off.
  if (Instance.Get() != this) return;
  Instance = nullptr;
  InputProcess::BeamFiring = _previousBeamFiring;
}

bool GravityBeam::IsActive() const {
  const engine::ParticleSystem* beam = _gravityBeam.Get();
  return beam && beam->IsEmitting();
}

void GravityBeam::Activate(const engine::Vec3& pos) {
  _hitDelay = HitDelay;
  ++_activation;
  if (engine::ParticleSystem* beam = _gravityBeam.Get()) beam->Play();
  transform().SetPosition(pos);
  AudioController* audio = AudioController::Controller.Get();
  if (engine::AudioSource* hold = audio ? audio->_holdAudio.Get() : nullptr; hold && _explosion) {
    hold->clip = _explosion;
    hold->loop = true;
    hold->Play();
  }
}

void GravityBeam::PositionBeam(const engine::Vec3& pos) {
  if (!IsActive()) return;
  const float dt = engine::Time::DeltaTime();
  const engine::Vec3 here = transform().Position();
  // The step is a share of the remaining way, 10% for a frame of 0.02 s; the cap at 1 keeps a
  // frame longer than 0.2 s from overshooting.
  transform().SetPosition(here + (pos - here) * std::min(1.0f, FollowRate * dt));
  SetSkyColour();
  if (_hitDelay > 0.0f)
    _hitDelay -= dt;
  else
    FireBeam();
}

void GravityBeam::Deactivate() {
  if (engine::ParticleSystem* beam = _gravityBeam.Get()) beam->Stop();
  AudioController* audio = AudioController::Controller.Get();
  if (engine::AudioSource* hold = audio ? audio->_holdAudio.Get() : nullptr) hold->Stop();
  // Time left on the delay means PositionBeam has not pulled during this press. FireBeam works
  // from the transform, so it can run after the effect has stopped.
  if (_hitDelay > 0.0f) FireBeam();
}

void GravityBeam::FireBeam() {
  const engine::Vec3 beam = transform().Position();
  const engine::Vec3 origin = beam - engine::Vec3{0.0f, 0.0f, SweepBehind};
  const int count = engine::Physics::SphereCastNonAlloc(
      origin, SweepRadius, {0.0f, 0.0f, 1.0f}, PhysicsUtility::raycastHits.data(), PhysicsUtility::RaycastHitsSize,
      SweepLength, _selectableLayers, engine::QueryTriggerInteraction::Ignore);
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = PhysicsUtility::raycastHits[static_cast<size_t>(i)];
    engine::Rigidbody* body = hit.rigidbody;
    if (!body || !hit.collider) continue;
    engine::GameObject& object = hit.collider->gameObject();
    const engine::Vec3 towards = beam - object.transform().Position();
    const float length = glm::length(towards);
    // Velocity is replaced, not added to, so mass and distance play no part: a way of (3, 4, 0) or
    // of (6, 8, 0) both give (3, 4, 0).
    body->SetVelocity(length < AtBeam ? engine::Vec3{0.0f} : towards / length * PullSpeed);
    engine::RunStats::Add("gravity_beam_grabs", 1.0);

    engine::GameObject& owner = body->gameObject();
    if (owner.GetComponent<Fireball>())
      if (auto* achievements = Orvane::Achievements::AchievementsController::controller())
        achievements->FindAndUnlockAchievement(1, Orvane::Achievements::AchievementType::HOT_POCKET);
    if (RocketBuilding* rocket = owner.GetComponent<RocketBuilding>()) rocket->GravityGrabbed = true;
    if (object.Layer() == Layers::Car && !body->UseGravity())
      if (Car* car = object.GetComponent<Car>()) car->CarImpacted();
  }
}
