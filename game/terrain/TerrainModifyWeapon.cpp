/*
 * Runs one held press: FireWeapon stores the camera and frame, then Update projects the pointer
 * onto the ground plane each frame and sends the point to TerrainModify. The next button change
 * stops the jet and recycles the weapon.
 */
#include "game/terrain/TerrainModifyWeapon.h"

#include <cmath>

#include "engine/base/Ray.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/InputProcess.h"
#include "game/terrain/TerrainModify.h"

void TerrainModifyWeapon::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("updateAmount", updateAmount);
  v("updateWater", updateWater);
  v("targetPos", targetPos);
  v("camera", camera);
}

void TerrainModifyWeapon::FireWeapon(InputProcess& inputProcess) {
  FireWeaponBase::FireWeapon(inputProcess);
  camera = inputProcess.Camera();
  _firedFrame = engine::Time::FrameCount();
}

engine::Vec3 TerrainModifyWeapon::ScreenToGround(const engine::Camera& cam, const engine::Vec2& screen) {
  const engine::Ray ray = cam.ScreenPointToRay(screen);
  engine::Vec3 p = ray.origin;
  // Solves origin.z + t * direction.z = 0: from z = -20 with direction z 0.5, t is 40. A ray
  // nearly parallel to the plane falls back to its origin.
  if (std::fabs(ray.direction.z) > 1e-6f) p = ray.GetPoint(-ray.origin.z / ray.direction.z);
  p.z = 0.0f;
  return p;
}

void TerrainModifyWeapon::Update() {
  const bool changed = engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonUp(0);
  TerrainModify* modify = TerrainModify::Instance.Get();
  if (changed) {
    // The firing press is still reported in this frame and would recycle the weapon at once.
    if (engine::Time::FrameCount() == _firedFrame) return;
    if (modify) modify->StopModifyWater();
    Recycle();
    return;
  }
  if (!camera || !modify) return;
  targetPos = ScreenToGround(*camera, engine::Input::MousePosition());
  if (updateWater) {
    modify->ModifyWater(targetPos, updateAmount);
    engine::RunStats::Add("water_jet_frames", 1.0);
  } else {
    modify->ModifyTerrain(targetPos, updateAmount);
    engine::RunStats::Add(updateAmount > 0.0f ? "ground_raised_frames" : "ground_lowered_frames", 1.0);
  }
}
