/*
 * Moves a pooled cluster of tentacles through descent, stay and withdrawal by code alone. Firing
 * places it and fixes both ends of its path; Update then picks the phase from `_wait`, which is
 * above zero for the descent and the stay and used up for the way back. `_out` gates all of this.
 * Initialise has to run before each reuse, because a finished run leaves `_wait` spent and
 * `_transition` grown.
 */
#include "game/weapons/monsters/Tentacles.h"

#include <algorithm>

#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioController.h"
#include "game/core/InputProcess.h"
#include "game/core/ShakeManager.h"
#include "game/framework/Statistics/StatisticsController.h"

void Tentacles::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("_startPos", _startPos);
  v("_targetPos", _targetPos);
  v("_wait", _wait);
  v("_transition", _transition);
  v("_out", _out);
}

void Tentacles::Initialise() {
  _wait = 2.5f;
  _transition = 0.0f;
  _out = false;
}

void Tentacles::FireWeapon(InputProcess& inputProcess) {
  FireWeaponBase::FireWeapon(inputProcess);
  // The press went to the interface: nothing appears, and the copy goes back at once.
  if (!_out) {
    Recycle();
    return;
  }
  // Read after the base call, because the placement methods have only then moved the copy to its
  // start.
  _startPos = transform().Position();
  _targetPos = {_startPos.x, TargetHeight, _startPos.z};
  if (AudioController* audio = AudioController::Controller.Get(); audio && _sound) audio->PlaySound(_sound);
  engine::RunStats::Add("tentacles", 1.0);
}

void Tentacles::FireWeapon2D_(InputProcess& inputProcess) {
  float x = 0.0f;
  if (engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    x = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f}).x;
  }
  transform().SetPosition({x, StartHeight, 0.0f});
  _out = true;
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
  StatisticsController::SetMonstersSummoned(StatisticsController::MonstersSummoned() + 1);
  engine::RunStats::Add("monsters_summoned", 1.0);
}

void Tentacles::FireWeapon3D_(InputProcess& inputProcess) {
  engine::RaycastHit hit;
  if (inputProcess.Raycast3D(hit)) transform().SetPosition({hit.point.x, StartHeight, hit.point.z});
  _out = true;
}

void Tentacles::Update() {
  if (!_out) return;
  const float dt = engine::Time::DeltaTime();
  // A slow turn, the same each frame whatever its length.
  transform().Rotate(transform().Up(), 0.5f, engine::Space::World);
  const engine::Vec3 pos = transform().Position();
  if (_wait > 0.0f) {
    ShakeManager::_shakeIntensity += dt / 1.95f;
    // Each frame covers 0.5 x dt of the distance left, so the descent slows as it nears: from 47
    // to within 0.5 of 31 takes about 7 seconds. The position then holds still while `_wait` runs
    // down.
    if (glm::distance(pos, _targetPos) > Arrived)
      transform().SetPosition(engine::Lerp(pos, _targetPos, std::clamp(0.5f * dt, 0.0f, 1.0f)));
    else
      _wait -= dt;
    return;
  }
  ShakeManager::_shakeIntensity += dt / 2.5f;
  _transition += 0.5f * dt;
  // After one second of withdrawal `_transition` is 0.5, after two it is 1, so the pull towards
  // the start is then twice as strong.
  transform().SetPosition(engine::Slerp(pos, _startPos, dt * _transition));
  if (glm::distance(transform().Position(), _startPos) < Arrived) {
    _out = false;
    engine::RunStats::Add("tentacles_withdrawn", 1.0);
    Recycle();
  }
}
