/*
 * Runs one monster from the press to its return to the pool. FireWeapon2D_ places it at the right
 * edge with a target x; then each physics step of FixedUpdate fits it to the ground, walks it,
 * sets its glow, fires near the target and recycles it past the left edge. Animation events arrive
 * through OnMessageWithArgument and steer this: FireBeam does nothing until BeamState has switched
 * the beam on, and ContinueWalking gives a new target. A reused copy relies on Initialise to clear
 * the state of its last run.
 */
#include "game/weapons/monsters/Monster.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/city/BuildingBlock.h"
#include "game/city/PhysicsUtility.h"
#include "game/core/AudioController.h"
#include "game/core/GfxEffect.h"
#include "game/core/InputProcess.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/core/ShakeManager.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/terrain/TerrainModify.h"

namespace {

// Both ground rays of FixedUpdate use this mask, so a building under or ahead of the monster
// neither lifts it nor counts as ground to press.
constexpr int GroundMask = 1 << Layers::Ground;
constexpr float BeamRadius = 0.5f;
constexpr float BeamReach = 100.0f;
constexpr float FlashEvery = 0.25f;

}  // namespace

void Monster::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("_beam", _beam);
  v("_footDust", _footDust);
  v("_monsterMesh", _monsterMesh);
  v("_target", _target);
  v("_animator", _animator);
  v("alive", alive);
  v("_beamFiring", _beamFiring);
  v("playSoundWait", playSoundWait);
  v("_playSound", _playSound);
  v("_delay", _delay);
  v("_placed", _placed);
}

void Monster::Awake() {
  // The flash of the beam: a hot orange sky.
  _skyColour = engine::Color(2.0f, 1.0f, 0.0f, 1.0f);
}

void Monster::Initialise() {
  _mat = nullptr;
  if (engine::GameObject* body = _monsterMesh.Get())
    if (auto* renderer = body->GetComponent<engine::Renderer>()) _mat = &renderer->GetMaterial();
  _animator = gameObject().GetComponent<engine::Animator>();
  if (engine::Animator* animator = _animator.Get()) animator->Rebind();
  if (_mat) _mat->SetFloat("_EmissionAmount", 0.0f);
  _delay = 0.0f;
  _playSound = false;
  // BeamState toggles this flag, so a reused copy has to start from off, or its events would
  // switch the beam the wrong way round.
  _beamFiring = false;
  playSoundWait = 0.0f;
  alive = true;
  _placed = false;
}

void Monster::FireWeapon(InputProcess& inputProcess) {
  FireWeaponBase::FireWeapon(inputProcess);
  // The press went to the interface: no monster, and the copy goes back at once.
  if (!_placed) {
    alive = false;
    Recycle();
  }
}

void Monster::FireWeapon2D_(InputProcess& inputProcess) {
  float x = 0.0f;
  if (engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    x = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f}).x;
  }
  _target = {x, WalkY, WalkZ};
  transform().SetPosition({EnterX, WalkY, WalkZ});
  // Turned by -90 degrees about y, its forward direction (+z) points along -x, the way it walks.
  transform().SetRotation(engine::AngleAxis(-90.0f, {0.0f, 1.0f, 0.0f}));
  ExplosionForce = _explosionForce;
  BlastRadius = _blastRadius;
  // Tells FireWeapon, when the base call returns, that the press did place a monster.
  _placed = true;
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
  StatisticsController::SetMonstersSummoned(StatisticsController::MonstersSummoned() + 1);
  engine::RunStats::Add("monsters_summoned", 1.0);
  engine::RunStats::Add("monsters", 1.0);
}

void Monster::FireWeapon3D_(InputProcess& inputProcess) {
  engine::RaycastHit hit;
  if (inputProcess.Raycast3D(hit)) transform().SetPosition({hit.point.x, 47.0f, hit.point.z});
  _placed = true;
}

void Monster::Play(const std::shared_ptr<engine::AudioClip>& clip) const {
  if (AudioController* audio = AudioController::Controller.Get(); audio && clip) audio->PlaySound(clip);
}

void Monster::FixedUpdate() {
  if (!alive || !_placed) return;
  const float dt = engine::Time::FixedDeltaTime();
  engine::Transform& t = transform();
  engine::Vec3 pos = t.Position();

  // Follow the ground under it.
  const engine::Vec3 down = -glm::normalize(t.Up());
  // Starting 10 units up, the ray still finds ground that lies above the origin. The height closes
  // 2 * dt of the gap, 4% in a step of 0.02 s, which smooths out jumps in the terrain.
  if (engine::Physics::Raycast(pos + engine::Vec3{0.0f, 10.0f, 0.0f}, down, raycastHit, 1000.0f, GroundMask,
                               engine::QueryTriggerInteraction::Ignore))
    pos.y += (raycastHit.point.y - pos.y) * std::clamp(2.0f * dt, 0.0f, 1.0f);

  // Press the ground ahead of it to its own level, from 5 units behind its origin up to it.
  const engine::Vec3 forward = glm::normalize(t.Forward());
  engine::RaycastHit ahead;
  if (engine::Physics::Raycast(pos - 5.0f * forward + engine::Vec3{0.0f, 2.0f, 0.0f}, forward, ahead, 5.0f, GroundMask,
                               engine::QueryTriggerInteraction::Ignore)) {
    if (TerrainModify* ground = TerrainModify::Instance.Get()) ground->DamageTerrainMonster(ahead.point, pos);
    // The wait runs down only in steps that find ground ahead, and keeps the sound from restarting
    // in every one of them.
    if (playSoundWait > 0.0f) {
      playSoundWait -= dt;
    } else {
      Play(_removeObstacle);
      playSoundWait = 0.2f;
    }
  }

  // Walk, or ease onto the target once near it.
  if (pos.x > _target.x + 2.0f)
    pos.x -= WalkSpeed * dt;
  else
    pos += (_target - pos) * std::clamp(dt, 0.0f, 1.0f);
  // More than 2 units to the right of the target the walk is steady; after that each step closes a
  // share dt of the gap. Easing nears the target without landing on it, which is why the tests
  // below accept a distance under 0.5.
  t.SetPosition(pos);

  // At the target: glow and fire; elsewhere the glow fades.
  if (_mat) {
    // The glow climbs by 1 per second, so 4 s from dark to its cap, while the fade takes away a
    // share and slows as it dims.
    const float glow = _mat->GetFloat("_EmissionAmount");
    if (std::fabs(pos.x - _target.x) < 0.5f)
      _mat->SetFloat("_EmissionAmount", std::clamp(glow + dt, 0.0f, 4.0f));
    else
      _mat->SetFloat("_EmissionAmount", glow - glow * std::clamp(dt, 0.0f, 1.0f));
  }
  // The flag starts the animation, but the beam itself waits for BeamState; _playSound lets the
  // fire sound start once per firing.
  if (std::fabs(pos.x - _target.x) < 0.5f) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool("FireBeam", true);
    FireBeam();
    if (!_playSound) {
      Play(_fire);
      _playSound = true;
    }
  }

  if (pos.x < LeaveX && alive) {
    // Cleared before Recycle, so that a further physics step on this copy returns at once.
    alive = false;
    engine::RunStats::Add("monsters_left", 1.0);
    Recycle();
  }
}

void Monster::FireBeam() {
  if (!_beamFiring) return;
  _delay -= engine::Time::FixedDeltaTime();
  // _delay starts at 0, so the first firing step flashes at once; after that a flash about every
  // 0.25 s adds 0.18 of shake, roughly 0.72 per second.
  if (_delay <= 0.0f) {
    SetSkyColour();
    _delay = FlashEvery;
    ShakeManager::_shakeIntensity += 0.18f;
  }
  engine::ParticleSystem* beam = _beam.Get();
  if (!beam) return;
  const engine::Vec3 origin = beam->transform().Position(), direction = glm::normalize(beam->transform().Forward());
  auto& hits = PhysicsUtility::raycastHits;
  const int found = engine::Physics::SphereCastNonAlloc(origin, BeamRadius, direction, hits.data(),
                                                        static_cast<int>(hits.size()), BeamReach,
                                                        engine::Physics::DefaultRaycastLayers);
  // The buffer is shared with other queries, so entries from `found` on do not belong to this
  // sweep.
  for (int i = 0; i < found; ++i) {
    engine::Collider* collider = hits[static_cast<size_t>(i)].collider;
    if (!collider || collider->gameObject().IsDestroying()) continue;
    engine::GameObject& object = collider->gameObject();
    if (object.Layer() == Layers::BuildingBlock) {
      if (BuildingBlock* block = object.GetComponent<BuildingBlock>()) {
        block->Shatter(0);
        engine::RunStats::Add("monster_beam_blocks", 1.0);
      }
    } else if (object.Layer() == Layers::BuildingPiece) {
      GfxEffect* debris = _debrisPsTemplate.Get();
      // Without a debris template the piece is left standing; without a pool it is still
      // destroyed, just with no debris.
      if (!debris) continue;
      if (PoolManager* pool = PoolManager::Instance.Get())
        pool->NewObject(*debris, object.transform().Position(), engine::QuatIdentity);
      object.scene()->Destroy(object);
      engine::RunStats::Add("monster_beam_pieces", 1.0);
    }
  }
}

void Monster::BeamState() {
  _beamFiring = !_beamFiring;
  if (_beamFiring)
    if (engine::ParticleSystem* beam = _beam.Get()) beam->Play();
  if (!_beamFiring)
    if (engine::ParticleSystem* beam = _beam.Get()) beam->Stop();
}

void Monster::ContinueWalking() {
  const engine::Vec3 pos = transform().Position();
  // The target lies 1 unit past LeaveX because easing alone would not carry the monster over it.
  // It walks steadily to about x = -37, eases towards -39 and crosses -38 while still 1 unit from
  // the target, too far to start the beam again.
  _target = {LeaveX - 1.0f, pos.y, pos.z};
  if (engine::Animator* animator = _animator.Get()) {
    animator->SetBool("FireBeam", false);
    animator->SetBool("RemoveObstacle", false);
  }
}

void Monster::WalkShake(int footIndex) {
  ShakeManager::_shakeIntensity += 0.35f;
  Play(_footstep);
  // A foot index that is negative or past the list loses only its dust; the shake, the sound and
  // the water still follow.
  if (footIndex >= 0 && footIndex < static_cast<int>(_footDust.size()))
    if (engine::ParticleSystem* dust = _footDust[static_cast<size_t>(footIndex)].Get()) dust->Play();
  if (TerrainModify* ground = TerrainModify::Instance.Get()) ground->DamageWaterXOnly(transform().Position(), 100.0f, 6.0f);
}

bool Monster::OnMessageWithArgument(std::string_view name, const engine::MessageArgument& argument) {
  if (name == "WalkShake") {
    WalkShake(argument.intParameter);
    return true;
  }
  if (name == "BeamState") {
    BeamState();
    return true;
  }
  if (name == "ContinueWalking") {
    ContinueWalking();
    return true;
  }
  return false;
}
