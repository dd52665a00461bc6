#include "game/weapons/disasters/Tsunami.h"

#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioController.h"
#include "game/core/InputProcess.h"
#include "game/core/ProjectileDropPosition.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/terrain/TerrainModify.h"
#include "game/core/Game.h"
#include "game/terrain/WaterDeform.h"

void Tsunami::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("Force", Force);
  v("_effectRadius", _effectRadius);
  v("_effectLayerMask", _effectLayerMask);
  v("_force", _force);
  v("_length", _length);
  v("_destroyDistance", _destroyDistance);
  v("_speed", _speed);
  v("_splash", _splash);
  v("_startPos", _startPos);
  v("_countToApplyForce", _countToApplyForce);
  v("_currentCount", _currentCount);
  v("_originalSpeed", _originalSpeed);
  v("directionalForce", directionalForce);
  v("_running", _running);
}

void Tsunami::Initialise() {
  _currentCount = 0.0f;
  _speed = _originalSpeed;
  _running = false;
}

float Tsunami::ForceFor(const WeaponSettings& settings, float templateForce) {
  const auto& record = settings.TsunamiSettings;
  return record && record->Force > 0.0f ? record->Force : templateForce;
}

void Tsunami::FireWeapon(InputProcess& inputProcess) {
  Force = ForceFor(Game::WeaponSettings, _force);
  if (AudioController* audio = AudioController::Controller.Get(); audio && _sound) audio->PlaySound(_sound);
  // The wave comes from the side away from the drop marker: a tap right of the marker
  // starts it on the left edge, running right; a tap at or left of it, the other way.
  float markerX = 0.0f;
  if (ProjectileDropPosition* drop = ProjectileDropPosition::Instance.Get()) markerX = drop->transform().Position().x;
  float pointerX = 0.0f;
  if (engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    pointerX = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f}).x;
  }
  if (markerX - pointerX < 0.0f) {
    transform().SetPosition({-Edge, StartHeight, 0.0f});
    directionalForce = 1.0f;
  } else {
    transform().SetPosition({Edge, StartHeight, 0.0f});
    directionalForce = -1.0f;
  }
  // The crest faces the way it runs.
  transform().SetLocalScale({directionalForce, 1.0f, 1.0f});
  FireWeaponBase::FireWeapon(inputProcess);
  if (!_running) {
    Recycle();
    return;
  }
  if (engine::ParticleSystem* splash = _splash.Get()) splash->Play();
  engine::RunStats::Add("tsunamis", 1.0);
}

void Tsunami::FireWeapon2D_(InputProcess&) {
  _running = true;
  // Where the city has a sea, a wave runs on its surface too and breaks the buildings.
  if (WaterDeform::Instance) WaterDeform::AddTsunami();
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
}

void Tsunami::FireWeapon3D_(InputProcess& inputProcess) {
  // The ray's hit is not used: the wave crosses the whole city either way.
  engine::RaycastHit hit;
  inputProcess.Raycast3D(hit);
  _running = true;
  if (WaterDeform::Instance) WaterDeform::AddTsunami();
}

void Tsunami::Update() {
  if (!_running) return;
  const float dt = engine::Time::DeltaTime();
  engine::Vec3 pos = transform().Position();
  pos.x += Speed * directionalForce * dt;
  transform().SetPosition(pos);
  if (TerrainModify* modify = TerrainModify::Instance.Get()) {
    const float strength = _force > 0.0f ? Force / _force : 1.0f;
    modify->AttractWaterXOnly(pos, 10.0f * strength, 5.0f);
    modify->AddWater(pos, dt * 100.0f * strength);
  }
  if (pos.x > Edge || pos.x < -Edge) {
    if (engine::ParticleSystem* splash = _splash.Get()) splash->Stop();
    engine::RunStats::Add("tsunami_crossings", 1.0);
    _running = false;
    Recycle();
  }
}
