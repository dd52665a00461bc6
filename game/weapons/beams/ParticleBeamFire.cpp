/*
 * Turns a held press into calls on the scene's one ParticleBeam. Both firing modes find an x and
 * pass it to Start, which switches the beam on or gives this copy back. Update then steers the
 * beam every frame until the button is released, and recycles the copy.
 */
#include "game/weapons/beams/ParticleBeamFire.h"

#include "engine/input/Input.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/core/InputProcess.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/weapons/beams/ParticleBeam.h"

void ParticleBeamFire::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("_holding", _holding);
}

engine::Vec3 ParticleBeamFire::PointerOnCity() const {
  const InputProcess* input = _input.Get();
  const engine::Camera* camera = input ? input->Camera() : nullptr;
  if (!camera) return transform().Position();
  const engine::Vec2 pointer = engine::Input::MousePosition();
  engine::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
  world.z = 0.0f;
  return world;
}

void ParticleBeamFire::Start(InputProcess& inputProcess, float x) {
  _input = &inputProcess;
  ParticleBeam* beam = ParticleBeam::Instance.Get();
  // A beam that is already on belongs to another copy, so this one gives up before _holding is set
  // and never steers or stops it.
  if (!beam || beam->IsActive()) {
    Recycle();
    return;
  }
  beam->Activate(x, 0.0f);
  _holding = true;
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
}

void ParticleBeamFire::FireWeapon2D_(InputProcess& inputProcess) {
  // PointerOnCity reads the camera through _input, so this must be set before the call below;
  // otherwise the weapon's own position would be used.
  _input = &inputProcess;
  Start(inputProcess, PointerOnCity().x);
}

void ParticleBeamFire::FireWeapon3D_(InputProcess& inputProcess) {
  engine::RaycastHit hit;
  if (!inputProcess.Raycast3D(hit)) {
    Recycle();
    return;
  }
  Start(inputProcess, hit.point.x);
}

void ParticleBeamFire::Update() {
  if (!_holding) return;
  ParticleBeam* beam = ParticleBeam::Instance.Get();
  if (!beam || !beam->IsActive() || !engine::Input::GetMouseButton(0)) {
    // The beam may have been removed or switched off elsewhere, so it is only stopped if it is
    // still on; the copy is recycled either way.
    if (beam && beam->IsActive()) beam->Deactivate();
    _holding = false;
    Recycle();
    return;
  }
  beam->PositionBeam(PointerOnCity());
}
