#include "game/weapons/gravity/BlackHole.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/city/BuildingBlock.h"
#include "game/city/PhysicsUtility.h"
#include "game/core/AudioController.h"
#include "game/core/Game.h"
#include "game/core/GfxEffect.h"
#include "game/core/InputProcess.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/terrain/TerrainModify.h"
#include "game/weapons/balloons/Balloon.h"

namespace {

/// Height above the hit point at which a hole opens in the 3D view.
constexpr float HeightAbove3DHit = 5.0f;
/// The camera tremor is the elapsed (or remaining) time over this, in world units.
constexpr float TremorDivisor = 20.0f;
/// How hard, and how far along x, the hole drains the water in each half of its life.
constexpr float RisingDrainIntensity = 25.0f, RisingDrainRange = 12.0f;
constexpr float FadingDrainIntensity = 20.0f, FadingDrainRange = 6.0f;
/// Closer than this, a body is at the centre and is not pulled any way.
constexpr float AtCentre = 0.00001f;

}  // namespace

void BlackHole::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("EffectRadius", EffectRadius);
  v("Force", Force);
  v("DestroyDistance", DestroyDistance);
  v("_effectRadius", _effectRadius);
  v("_effectLayerMask", _effectLayerMask);
  v("_force", _force);
  v("_length", _length);
  v("_destroyDistance", _destroyDistance);
  v("_destroyEffect", _destroyEffect);
  v("_particleSystem", _particleSystem);
  v("_inputProcess", _inputProcess);
  v("_maxForce", _maxForce);
  v("_currentLength", _currentLength);
  v("_maxDestroyDistance", _maxDestroyDistance);
  v("_countToApplyForce", _countToApplyForce);
  v("_currentCount", _currentCount);
  v("_originalPos", _originalPos);
  v("_open", _open);
  v("_core", _core);
}

float BlackHole::PullShare(float remaining, float length) {
  if (length <= 0.0f || remaining <= 0.0f) return 0.0f;
  const float k = remaining > length * 0.5f ? 1.0f - remaining / length : remaining / length;
  return std::clamp(2.0f * k, 0.0f, 1.0f);
}

void BlackHole::Initialise() {
  _currentCount = 0.0f;
  _open = false;
  SizeCore(0.0f);
}

void BlackHole::SizeCore(float share) {
  // Never quite nothing: the hole shows as a speck the moment it opens.
  if (engine::Transform* core = _core.Get()) core->SetLocalScale(engine::Vec3{0.15f + 0.85f * share});
}

void BlackHole::FireWeapon(InputProcess& inputProcess) {
  // A missing record (no menu to fill it) leaves the template's strengths.
  const auto& record = Game::WeaponSettings.BlackHoleSettings;
  EffectRadius = record ? record->EffectRadius : _effectRadius;
  Force = _maxForce = record ? record->Force : _force;
  DestroyDistance = _maxDestroyDistance = record ? record->DestroyDistance : _destroyDistance;

  _inputProcess = &inputProcess;
  _currentLength = 0.0f;
  FireWeaponBase::FireWeapon(inputProcess);
  // Not placed (the press went to the interface, or the 3D ray found nothing): no hole.
  if (_currentLength <= 0.0f) {
    Recycle();
    return;
  }

  if (AudioController* audio = AudioController::Controller.Get(); audio && _sound) audio->PlaySound(_sound);
  if (const engine::Camera* camera = inputProcess.Camera()) _originalPos = camera->transform().LocalPosition();
  _currentLength = _length;
  _open = true;
}

void BlackHole::FireWeapon2D_(InputProcess& inputProcess) {
  if (const engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    engine::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    world.z = 0.0f;
    transform().SetPosition(world);
  }
  _currentLength = _length;
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
}

void BlackHole::FireWeapon3D_(InputProcess& inputProcess) {
  engine::RaycastHit hit;
  if (!inputProcess.Raycast3D(hit)) return;
  transform().SetPosition(hit.point + engine::Vec3{0.0f, HeightAbove3DHit, 0.0f});
  _currentLength = _length;
}

void BlackHole::PlaceCamera(const engine::Vec3& offset) {
  InputProcess* input = _inputProcess.Get();
  engine::Camera* camera = input ? input->Camera() : nullptr;
  // The tremor is drawn with or without a camera, so the random sequence stays the same.
  if (camera) camera->transform().SetLocalPosition(_originalPos + offset);
}

void BlackHole::FixedUpdate() {
  if (!_open) return;
  const float L = _length, r = _currentLength, t = engine::Time::FixedDeltaTime();
  TerrainModify* terrain = TerrainModify::Instance.Get();
  const engine::Vec3 position = transform().Position();
  if (r > 0.0f) {
    const float share = PullShare(r, L);
    Force = share * _maxForce;
    DestroyDistance = share * _maxDestroyDistance;
    SizeCore(share);
    const bool rising = r > L * 0.5f;
    PlaceCamera(engine::Random::InsideUnitSphere() * ((rising ? L - r : r) / TremorDivisor));
    if (terrain) {
      if (rising)
        terrain->DamageWaterBlackHole(position, RisingDrainIntensity, RisingDrainRange);
      else
        terrain->DamageWaterBlackHole(position, FadingDrainIntensity, FadingDrainRange);
    }
  } else {
    PlaceCamera(engine::Vec3{0.0f});
    Force = DestroyDistance = 0.0f;
    _open = false;
    Recycle();
    return;
  }
  _currentLength -= t;
  _currentCount += t;
  if (_currentCount >= _countToApplyForce) {
    FindBlocks();
    _currentCount = 0.0f;
  }
}

void BlackHole::FindBlocks() {
  const engine::Vec3 hole = transform().Position();
  const float t = engine::Time::FixedDeltaTime();
  const int count = PhysicsUtility::OverlapSphere(hole, EffectRadius, _effectLayerMask);
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = PhysicsUtility::colliders[static_cast<size_t>(i)];
    if (!collider) continue;
    engine::GameObject& object = collider->gameObject();
    if (object.IsDestroying()) continue;
    const int layer = object.Layer();
    // Never exactly 0: a thing at the very centre takes the strongest pull, not a division by zero.
    const float d = std::max(glm::distance(hole, object.transform().Position()), AtCentre);

    if (layer == Layers::Balloon) {
      if (Balloon* balloon = object.GetComponent<Balloon>()) balloon->Damage(Force / d * t * 2.0f);
      continue;
    }
    if (layer == Layers::BuildingBlock) {
      if (BuildingBlock* block = object.GetComponent<BuildingBlock>(); block && Force / d > 1.0f)
        block->Shatter(engine::Random::Range(0, 3));
      continue;
    }
    // Baked rubble keeps a static collider but is drawn by the merged mesh: it is no longer
    // loose, and swallowing its collider would leave its triangles hanging in the air.
    if (layer == Layers::BuildingPiece && !collider->AttachedRigidbody()) continue;
    if (d <= DestroyDistance) {
      if (GfxEffect* effect = _destroyEffect.Get())
        if (PoolManager* pool = PoolManager::Instance.Get())
          pool->NewObject(*effect, object.transform().Position(), engine::QuatIdentity);
      object.scene()->Destroy(object);
      engine::RunStats::Add("black_hole_swallowed", 1.0);
      continue;
    }
    engine::Rigidbody* body = FindBody(*collider);
    if (!body) continue;
    const engine::Vec3 towards = hole - body->Position();
    const float length = glm::length(towards);
    const engine::Vec3 direction = length < AtCentre ? engine::Vec3{0.0f} : towards / length;
    body->AddForce(direction * Force, engine::ForceMode::Acceleration);
    engine::RunStats::Add("black_hole_pulls", 1.0);
  }
}
