/*
 * Carries one pooled worm from the press to its return to the pool. Initialise readies the copy,
 * the base FireWeapon leads to one of the placement methods, and `_out` records that this
 * happened; the flag then gates the per-frame heave and the return. From there the animation sets
 * the pace: its events arrive by name in OnMessage, the first ending the heave and the second
 * recycling the copy. Update ends nothing by time, so the clip has to send both events.
 */
#include "game/weapons/monsters/Sandworm.h"

#include "engine/anim/Animator.h"
#include "engine/base/RunStats.h"
#include "engine/input/Input.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioController.h"
#include "game/core/InputProcess.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/terrain/TerrainModify.h"

void Sandworm::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("_particles", _particles);
  v("_animator", _animator);
  v("raiseGround", raiseGround);
  v("_out", _out);
}

void Sandworm::Awake() { _animator = gameObject().GetComponent<engine::Animator>(); }

void Sandworm::Initialise() {
  if (engine::Animator* animator = _animator.Get()) {
    // A copy used before starts its emergence from the beginning.
    animator->Rebind();
    // Set by EndAnimation at the end of a use, so it has to be cleared before the next one.
    animator->SetBool("EndAnimation", false);
  }
  if (engine::ParticleSystem* particles = _particles.Get()) particles->Play();
  raiseGround = true;
  _out = false;
}

void Sandworm::FireWeapon(InputProcess& inputProcess) {
  FireWeaponBase::FireWeapon(inputProcess);
  // The press went to the interface: no worm, and the copy goes back at once.
  if (!_out) {
    Recycle();
    return;
  }
  if (AudioController* audio = AudioController::Controller.Get(); audio && _sound) audio->PlaySound(_sound);
  engine::RunStats::Add("sandworms", 1.0);
}

void Sandworm::FireWeapon2D_(InputProcess& inputProcess) {
  float x = 0.0f;
  if (engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    x = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f}).x;
  }
  // Only x follows the pointer; height and depth are fixed, and without a camera the worm rises at
  // x = 0.
  transform().SetPosition({x, GroundHeight, 0.0f});
  _out = true;
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
  StatisticsController::SetMonstersSummoned(StatisticsController::MonstersSummoned() + 1);
  engine::RunStats::Add("monsters_summoned", 1.0);
}

void Sandworm::FireWeapon3D_(InputProcess& inputProcess) {
  // The 3D view only looks where the pointer is: the worm comes up where its copy last stood.
  engine::RaycastHit hit;
  inputProcess.Raycast3D(hit);
  _out = true;
}

void Sandworm::Update() {
  // Both flags are needed: Initialise already sets raiseGround, so a copy that is readied but not
  // fired would otherwise heave the terrain.
  if (!_out || !raiseGround) return;
  if (TerrainModify* ground = TerrainModify::Instance.Get()) ground->ModifyTerrain(transform().Position(), HeaveAmount);
}

bool Sandworm::OnMessage(std::string_view name) {
  if (name == "RaiseGround") {
    RaiseGround();
    return true;
  }
  if (name == "EndAnimation") {
    EndAnimation();
    return true;
  }
  return false;
}

void Sandworm::RaiseGround() {
  raiseGround = false;
  if (TerrainModify* ground = TerrainModify::Instance.Get()) ground->DamageWaterXOnly(transform().Position(), 300.0f, 3.0f);
  engine::RunStats::Add("sandworm_bursts", 1.0);
}

void Sandworm::EndAnimation() {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool("EndAnimation", true);
  if (!_out) return;  // an event of a copy already back
  // Cleared before Recycle, so a repeated event stops at the test above and the copy is returned
  // once per use.
  _out = false;
  engine::RunStats::Add("sandworms_gone", 1.0);
  Recycle();
}
