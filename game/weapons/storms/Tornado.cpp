/*
 * Runs one funnel from the pool through its whole life. Awake collects the particle systems and
 * gives the copy its own material, Initialise clears the state for a new use, and a fire call sets
 * the target and loads the remaining time. Update then counts that time down, moves the segments,
 * fades the material and, at an interval, pulls at what is near. The remaining time in
 * `_currentLength` steers it all: above zero the funnel fades in, afterwards it fades out and goes
 * back to the pool.
 */
#include "game/weapons/storms/Tornado.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/city/BuildingBlock.h"
#include "game/city/PhysicsUtility.h"
#include "game/core/AudioController.h"
#include "game/core/GfxEffect.h"
#include "game/core/InputProcess.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/terrain/TerrainModify.h"

namespace {

/// The base eases towards its target at this share per second, each segment towards the
/// one below at the other.
constexpr float BaseFollowRate = 0.5f;
constexpr float SegmentFollowRate = 2.0f;
/// The funnel fades in over 4 seconds and out over 2.
constexpr float FadeInRate = 0.25f;
constexpr float FadeOutRate = 0.5f;
/// The funnel draws the water under its base towards it.
constexpr float WaterIntensity = 10.0f;
constexpr float WaterRange = 2.0f;
/// The pull's random strength share and sideways kick.
constexpr float PullShareMin = 0.1f, PullShareMax = 3.0f;
constexpr float SideKick = 50.0f;
constexpr const char* OpacityName = "_Opacity";

}  // namespace

void Tornado::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("_pullInSpeed", _pullInSpeed);
  v("_rotateSpeed", _rotateSpeed);
  v("_radius", _radius);
  v("objectsToPullIn", objectsToPullIn);
  v("_joints", _joints);
  v("_spawnTime", _spawnTime);
  v("_rend", _rend);
  v("_length", _length);
  v("_setPos", _setPos);
  v("_particleSystems", _particleSystems);
  v("_currentLength", _currentLength);
  v("_effectRadius", _effectRadius);
  v("_effectLayerMask", _effectLayerMask);
  v("_force", _force);
  v("_destroyDistance", _destroyDistance);
  v("_destroyEffect", _destroyEffect);
  v("_maxDestroyDistance", _maxDestroyDistance);
  v("_countToApplyForce", _countToApplyForce);
  v("_currentCount", _currentCount);
}

void Tornado::Awake() {
  _particleSystems.clear();
  for (engine::ParticleSystem* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
    _particleSystems.emplace_back(ps);
  objectsToPullIn.clear();
  objectsPulled.clear();
  // One material of this copy's own for the whole funnel, so that one opacity fades it all
  // and other copies keep theirs.
  _mat = nullptr;
  // `shared` holds on to the original material, so the loop can pick out the systems that use that
  // very object. A system with another material keeps it and does not follow the funnel's opacity.
  if (engine::Renderer* rend = _rend.Get()) {
    const std::shared_ptr<engine::Material> shared = rend->SharedMaterial();
    if (shared) {
      _mat = std::make_shared<engine::Material>(*shared);
      for (engine::ParticleSystem* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        if (ps->SharedMaterial() == shared) ps->SetMaterial(_mat);
      rend->SetMaterial(_mat);
    }
  }
}

float Tornado::Opacity() const { return _mat ? _mat->GetFloat(OpacityName) : 0.0f; }

// Gives null for an index out of range as well as for a reference that no longer resolves, so
// callers must check before they use a segment.
engine::Transform* Tornado::Segment(int index) const {
  if (index < 0 || index >= static_cast<int>(_joints.size())) return nullptr;
  engine::GameObject* joint = _joints[static_cast<size_t>(index)].Get();
  return joint ? &joint->transform() : nullptr;
}

// Leaves no time and no opacity, the state in which FadeInOut recycles at once. A fire call
// therefore has to load `_currentLength` before the next Update.
void Tornado::Initialise() {
  _currentCount = 0.0f;
  _currentLength = 0.0f;
  if (_mat) _mat->SetFloat(OpacityName, 0.0f);
  objectsToPullIn.clear();
  objectsPulled.clear();
  PlayParticles();
}

void Tornado::PlayParticles() {
  for (auto& ref : _particleSystems)
    if (engine::ParticleSystem* ps = ref.Get()) {
      // A pooled copy still holds its last run's particles and clock, so both are reset before
      // playing.
      ps->Clear(false);
      ps->SetTime(0.0f);
      ps->Play(false);
    }
}

void Tornado::StopPlayingParticles() {
  for (auto& ref : _particleSystems)
    if (engine::ParticleSystem* ps = ref.Get()) ps->Stop(false);
}

void Tornado::FireWeapon2D_(InputProcess& inputProcess) {
  // Only the x of the pointer's world position counts, since SetTornadoPosition puts in its own y
  // and z. Without a camera the funnel stays where it is but still gets its time.
  if (const engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    SetTornadoPosition(camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f}));
  }
  if (AudioController* audio = AudioController::Controller.Get(); audio && _sound) audio->PlaySound(_sound);
  _currentLength = _length;
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
}

void Tornado::FireWeapon3D_(InputProcess& inputProcess) {
  engine::RaycastHit hit;
  // A miss loads no time, so a freshly initialised funnel with a material is recycled by its next
  // Update.
  if (!inputProcess.Raycast3D(hit)) return;
  // The segments stay where they are and catch up with the base.
  _setPos = {hit.point.x, BaseHeight, 0.0f};
  transform().SetPosition(_setPos);
  if (AudioController* audio = AudioController::Controller.Get(); audio && _sound) audio->PlaySound(_sound);
  _currentLength = _length;
}

void Tornado::SetTornadoPosition(const engine::Vec3& newPos) {
  _setPos = {newPos.x, BaseHeight, 0.0f};
  transform().SetPosition(_setPos);
  if (engine::Transform* base = Segment(0)) base->SetPosition(_setPos);
  // Going upwards matters: each segment copies the x of the one just moved below it, so a base put
  // at x = 3 brings a complete funnel to 3 in one pass. Heights and depths stay as they were.
  for (int i = 1; i < static_cast<int>(_joints.size()); ++i) {
    engine::Transform* below = Segment(i - 1);
    engine::Transform* segment = Segment(i);
    if (!below || !segment) continue;
    const engine::Vec3 p = segment->Position();
    segment->SetPosition({below->Position().x, p.y, p.z});
  }
}

void Tornado::Update() {
  if (InPool()) return;
  const float dt = engine::Time::DeltaTime();
  if (_currentLength > 0.0f) {
    TerrainModify* terrain = TerrainModify::Instance.Get();
    if (engine::Transform* base = Segment(0); base && terrain)
      terrain->AttractWaterXOnly(base->Position(), WaterIntensity, WaterRange);
    _currentLength -= dt;
  }
  MoveAround();
  FadeInOut();
  // FadeInOut may just have recycled this object, and a pooled tornado must not pull.
  if (InPool()) return;
  _currentCount += dt;
  if (_currentCount >= _countToApplyForce) {
    FindBlocks();
    // The count restarts from zero and drops the excess, so a frame pulls at most once. With an
    // interval of 0.1 and frames of 0.03 seconds, the pull comes on the fourth frame, at 0.12.
    _currentCount = 0.0f;
  }
}

void Tornado::MoveAround() {
  const float dt = engine::Time::DeltaTime();
  if (engine::Transform* base = Segment(0)) {
    const engine::Vec3 p = base->Position();
    // The share is capped at 1 so that a long frame lands on the target and not beyond it. A frame
    // of 0.02 seconds covers 0.5 * 0.02 = 0.01 of the way, or 0.1 of a gap of 10.
    base->SetPosition(p + (_setPos - p) * std::min(1.0f, BaseFollowRate * dt));
  }
  for (int i = 1; i < static_cast<int>(_joints.size()); ++i) {
    engine::Transform* below = Segment(i - 1);
    engine::Transform* segment = Segment(i);
    if (!below || !segment) continue;
    const engine::Vec3 p = segment->Position();
    const engine::Vec3 wanted{below->Position().x, p.y, p.z};
    segment->SetPosition(p + (wanted - p) * std::min(1.0f, SegmentFollowRate * dt));
  }
  // Now and then the target steps, but never further out once it is past the limit.
  if (engine::Random::Range(1, 10) == 1) {
    const float r = engine::Random::Range(-WanderStep, WanderStep);
    // The limit is tested before the step, so the target can end beyond it: from 9 a step of 2
    // leads to 11, and from there only steps to the left are taken.
    if ((r < 0.0f && _setPos.x > -WanderLimit) || (r > 0.0f && _setPos.x < WanderLimit)) _setPos.x += r;
  }
}

void Tornado::FadeInOut() {
  if (!_mat) return;
  const float dt = engine::Time::DeltaTime();
  float opacity = _mat->GetFloat(OpacityName);
  // Fading out starts from whatever opacity was reached: with a `_length` of 2 the funnel gets to
  // about 0.5 and is gone a second after its time ends.
  if (_currentLength > 0.0f) {
    if (opacity < 1.0f) _mat->SetFloat(OpacityName, std::min(1.0f, opacity + FadeInRate * dt));
    return;
  }
  // An already invisible funnel (a tornado with no time at all) goes at once.
  opacity -= FadeOutRate * dt;
  _mat->SetFloat(OpacityName, std::max(opacity, 0.0f));
  if (opacity <= 0.0f) {
    StopPlayingParticles();
    Recycle();
  }
}

void Tornado::FindBlocks() {
  // With a `_length` of 15 nothing is pulled for the first 4 seconds. Below zero the funnel is
  // only fading out.
  if (_currentLength < 0.0f || _currentLength > PullWindow) return;
  engine::Transform* around = Segment(engine::Random::Range(1, 4));
  if (!around) return;
  // Distances are measured from the tornado's own transform, not from the segment the search is
  // centred on.
  const engine::Vec3 base = transform().Position();
  const engine::Vec3 right = transform().Right();
  // The hits land in the shared PhysicsUtility::colliders, of which only the first `count` entries
  // belong to this search.
  const int count = PhysicsUtility::OverlapSphere(around->Position(), _effectRadius, _effectLayerMask);
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = PhysicsUtility::colliders[static_cast<size_t>(i)];
    if (!collider) continue;
    engine::GameObject& object = collider->gameObject();
    // An object with several colliders can turn up more than once, so one already on its way out
    // is passed over.
    if (object.IsDestroying()) continue;
    const float d = glm::distance(base, object.transform().Position());
    if (object.Layer() == Layers::BuildingBlock) {
      // In effect the block must be nearer than `_force`: at 10, a block 8 away gives 1.25 and
      // shatters, one 12 away gives 0.83 and stands. Testing for zero first avoids the division.
      if (BuildingBlock* block = object.GetComponent<BuildingBlock>(); block && (d <= 0.0f || _force / d > 1.0f))
        block->Shatter(engine::Random::Range(0, 3));
      continue;
    }
    // Baked rubble keeps a static collider but is drawn by the merged mesh: it is no longer loose.
    if (object.Layer() == Layers::BuildingPiece && !collider->AttachedRigidbody()) continue;
    if (d <= _destroyDistance) {
      if (GfxEffect* effect = _destroyEffect.Get())
        if (PoolManager* pool = PoolManager::Instance.Get())
          pool->NewObject(*effect, object.transform().Position(), engine::QuatIdentity);
      object.scene()->Destroy(object);
      engine::RunStats::Add("tornado_swallowed", 1.0);
      continue;
    }
    engine::Rigidbody* body = FindBody(*collider);
    if (!body) continue;
    engine::Transform* top = Segment(engine::Random::Range(1, 5));
    if (!top) continue;
    // Each body draws its own segment to aim at, which spreads the rubble over the funnel.
    const engine::Vec3 aim = top->Position() + transform().Up() * PullAbove;
    const engine::Vec3 towards = aim - body->Position();
    const float length = glm::length(towards);
    // A body practically at its aim has no usable direction, so it gets the sideways kick alone.
    const engine::Vec3 u = length > 1e-5f ? towards / length : engine::Vec3{0.0f};
    const float s = engine::Random::Range(PullShareMin, PullShareMax);
    const float q = engine::Random::Range(-SideKick, SideKick);
    // With a `_force` of 10 the pull lies between 1 and 30, against up to 50 sideways. Being an
    // acceleration, it moves light and heavy bodies alike.
    body->AddForce(u * (_force * s) + right * q, engine::ForceMode::Acceleration);
    engine::RunStats::Add("tornado_pulls", 1.0);
  }
}
