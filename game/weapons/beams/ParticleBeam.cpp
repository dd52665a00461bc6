/*
 * Runs the beam from switch-on to fade-out. Activate loads the strengths, restarts the hit delay
 * and sets beamFiring. From then on PositionBeam has to be called every frame, as ParticleBeamFire
 * does: it asks FindTarget for the surface below, moves the beam and, once the delay has run out,
 * lets FireBeam hit what is there. Update works apart from those calls and moves the material
 * towards what beamFiring asks for, so the fade goes on after Deactivate has cleared the flag.
 */
#include "game/weapons/beams/ParticleBeam.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/city/BuildingBlock.h"
#include "game/city/PhysicsUtility.h"
#include "game/core/AudioController.h"
#include "game/core/Game.h"
#include "game/core/InputProcess.h"
#include "game/core/Layers.h"
#include "game/terrain/TerrainModify.h"
#include "game/traffic/Car.h"
#include "game/weapons/balloons/Balloon.h"

namespace {
/// The depths of the seven rays that find the highest surface under the beam.
constexpr float RayDepths[] = {-6.0f, -4.0f, -2.0f, 0.0f, 2.0f, 4.0f, 6.0f};
// Equal to the first entry of RayDepths. FindTarget casts this ray once on its own to get a
// starting height for the comparison.
constexpr float FirstRayDepth = -6.0f;
/// One hit in a hundred draws above this disintegrates what it hits (9 %).
constexpr int DisintegrateAbove = 90;
}  // namespace

void ParticleBeam::Fields(engine::FieldVisitor& v) {
  AmmoWeaponBase::Fields(v);
  v("BlastForce", BlastForce);
  v("HitDelay", HitDelay);
  v("beamObject", beamObject);
  v("_selectableLayers", _selectableLayers);
  v("_blastForce", _blastForce);
  v("_hitDelay", _hitDelay);
  v("impactEffect", impactEffect);
  v("_hitDelayLeft", _hitDelayLeft);
  v("beamFiring", beamFiring);
}

// The record replaces all three values together. Without one the template's values stand, so the
// two sources are never mixed.
ParticleBeam::Strengths ParticleBeam::StrengthsFor(const WeaponSettings& settings, const Strengths& templateValues) {
  if (!settings.ParticleBeamSettings) return templateValues;
  const auto& r = *settings.ParticleBeamSettings;
  return {r.BlastForce, r.BlastRadius, r.HitDelay};
}

void ParticleBeam::Awake() {
  Instance = this;
  _camera = engine::Camera::Main();
  if (engine::GameObject* beam = beamObject.Get())
    if (auto* renderer = beam->GetComponent<engine::MeshRenderer>()) {
      // Asking for the renderer's own material first gives it a private instance, which
      // SharedMaterial then returns. Fading that one leaves other users of the original material
      // alone.
      renderer->GetMaterial();
      mat = renderer->SharedMaterial();
      mat->SetFloat("_Transition", 1.0f);
    }
  // Pointer input holds the camera still while the beam fires.
  engine::Ref<ParticleBeam> self = this;
  InputProcess::BeamFiring = [self] { return self && self->beamFiring; };
}

void ParticleBeam::OnDestroy() {
  // Another beam may have taken over Instance and the input hook in its own Awake, and both must
  // then outlive this one.
  if (Instance.Get() == this) {
    Instance = nullptr;
    InputProcess::BeamFiring = nullptr;
  }
}

void ParticleBeam::Activate(float posX, float posZ) {
  // Read at every switch-on, so changed settings count from the next firing and not in the middle
  // of one.
  const Strengths s = StrengthsFor(Game::WeaponSettings, {_blastForce, _blastRadius, _hitDelay});
  BlastForce = s.BlastForce;
  BlastRadius = s.BlastRadius;
  HitDelay = s.HitDelay;
  _hitDelayLeft = HitDelay;
  transform().SetPosition({posX, transform().Position().y, posZ});
  if (AudioController* audio = AudioController::Controller.Get())
    if (engine::AudioSource* held = audio->_holdAudio.Get()) {
      held->clip = _audio;
      held->loop = true;
      held->Play();
    }
  beamFiring = true;
}

void ParticleBeam::Deactivate() {
  if (AudioController* audio = AudioController::Controller.Get())
    if (engine::AudioSource* held = audio->_holdAudio.Get()) held->Stop();
  if (engine::ParticleSystem* impact = impactEffect.Get()) impact->Stop();
  beamFiring = false;
}

float ParticleBeam::Transition() const { return mat ? mat->GetFloat("_Transition") : 1.0f; }

void ParticleBeam::Update() {
  if (!mat) return;
  const float now = mat->GetFloat("_Transition");
  const float goal = beamFiring ? 0.0f : 1.0f;
  const float step = FadeSpeed * engine::Time::DeltaTime();
  // Moves by at most one step and stops at the goal. With a frame of 0.05 s the step is 4 * 0.05 =
  // 0.2, so a hidden beam goes 1.0, 0.8, 0.6 and is fully shown after five frames, a quarter of a
  // second.
  const float next = now < goal ? std::min(goal, now + step) : std::max(goal, now - step);
  if (next != now) mat->SetFloat("_Transition", std::clamp(next, 0.0f, 1.0f));
}

engine::Vec3 ParticleBeam::FindTarget() {
  const float x = transform().Position().x;
  const engine::Vec3 down{0.0f, -1.0f, 0.0f};
  engine::Vec3 target = transform().Position();
  // This hit is taken whatever its height, which is what lets the beam come down again. From a
  // roof at 20, a first hit on ground at 0 gives 0, and a later ray hitting a roof at 12 raises it
  // to 12. If this ray misses, the beam's present height stays the base and the loop can only
  // raise it.
  ray = engine::Ray({x, RayHeight, FirstRayDepth}, down);
  if (engine::Physics::Raycast(ray, raycastHit, RayLength, _selectableLayers, engine::QueryTriggerInteraction::Ignore))
    target = raycastHit.point;
  for (float z : RayDepths) {
    ray = engine::Ray({x, RayHeight, z}, down);
    if (!engine::Physics::Raycast(ray, raycastHit, RayLength, _selectableLayers, engine::QueryTriggerInteraction::Ignore))
      continue;
    if (raycastHit.point.y > target.y) target = raycastHit.point;
    // Finding the target also hurts balloons: each ray that meets one deals 5, and this happens
    // during the hit delay too.
    if (raycastHit.collider && raycastHit.collider->gameObject().Layer() == Layers::Balloon)
      if (Balloon* balloon = raycastHit.collider->gameObject().GetComponent<Balloon>()) balloon->Damage(5.0f);
  }
  return target;
}

void ParticleBeam::PositionBeam(const engine::Vec3& pos) {
  const engine::Vec3 target = FindTarget();
  engine::Transform& t = transform();
  engine::Vec3 p = t.Position();
  // The share of the remaining gap closed in this frame: 1.5 * 0.02 = 0.03, or 3 %, at 0.02 s. The
  // cap at 1 keeps a long frame from carrying the beam past the pointer.
  const float follow = std::min(1.0f, FollowSpeed * engine::Time::DeltaTime());
  p += (engine::Vec3{pos.x, p.y, 0.0f} - p) * follow;
  // Only x and z glide; the height jumps straight to the surface, which was found at the x the
  // beam had before this move.
  p.y = target.y;
  t.SetPosition(p);
  SetSkyColour();
  // The frame that uses up the delay still returns here, so the first hit comes one call later.
  if (_hitDelayLeft > 0.0f) {
    _hitDelayLeft -= engine::Time::DeltaTime();
    return;
  }
  if (engine::ParticleSystem* impact = impactEffect.Get()) {
    impact->transform().SetPosition(target);
    if (!impact->IsPlaying()) impact->Play();
  }
  FireBeam(target);
}

void ParticleBeam::FireBeam(const engine::Vec3& targetPos) {
  const int count = engine::Physics::OverlapSphereNonAlloc(targetPos, BlastRadius, PhysicsUtility::colliders.data(),
                                                           PhysicsUtility::CollidersSize, _selectableLayers,
                                                           engine::QueryTriggerInteraction::Ignore);
  if (TerrainModify* terrain = TerrainModify::Instance.Get())
    terrain->DamageWaterXOnly(targetPos, WaterIntensity, WaterRange);
  const engine::Vec3 from = transform().Position();
  int hits = 0;
  // Blocks and pushed bodies count as hits, balloons do not. The loop runs per collider, so a body
  // with several colliders in the sphere is pushed once for each.
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = PhysicsUtility::colliders[static_cast<size_t>(i)];
    if (!collider) continue;
    engine::GameObject& object = collider->gameObject();
    if (BuildingBlock* block = object.GetComponent<BuildingBlock>()) {
      block->Shatter(0);
      ++hits;
      continue;
    }
    if (object.Layer() == Layers::Balloon) {
      if (Balloon* balloon = object.GetComponent<Balloon>()) balloon->Damage(5.0f);
      continue;
    }
    engine::Rigidbody* body = FindBody(*collider);
    if (!body) continue;
    const engine::Vec3 delta = object.transform().Position() - from;
    const float length = glm::length(delta);
    // Pushes away from the beam with half of BlastForce, 3 for the default 6. The length test
    // avoids dividing by zero when the object sits exactly at the beam's position.
    if (length > 1e-5f) body->AddForce(delta / length * (BlastForce * 0.5f), engine::ForceMode::Impulse);
    ++hits;
    if (engine::Random::Range(0, 100) > DisintegrateAbove) {
      CheckDisintegrate(body, targetPos);
    } else if (object.Layer() == Layers::Car) {
      if (Car* car = object.GetComponent<Car>()) car->Impact(1.0f);
    }
  }
  if (hits) engine::RunStats::Add("beam_hits", hits);
}
