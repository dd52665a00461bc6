#include "game/weapons/disasters/EarthQuake.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/city/DebrisManager.h"
#include "game/city/PhysicsUtility.h"
#include "game/core/AudioController.h"
#include "game/core/CameraInstance.h"
#include "game/core/Game.h"
#include "game/core/Layers.h"
#include "game/core/InputProcess.h"
#include "game/framework/Statistics/StatisticsController.h"

void EarthQuake::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("StartEarthquakePower", StartEarthquakePower);
  v("EndEarthquakePower", EndEarthquakePower);
  v("_startEarthQuakePower", _startEarthQuakePower);
  v("_endEarthQuakePower", _endEarthQuakePower);
  v("_earthQuakeTime", _earthQuakeTime);
  v("_effectDistance", _effectDistance);
  v("_effectMask", _effectMask);
  v("_cameraStartShakePower", _cameraStartShakePower);
  v("_cameraEndShakePower", _cameraEndShakePower);
  v("_dust", _dust);
  v("_inputProcess", _inputProcess);
  v("_started", _started);
}

void EarthQuake::FireWeapon(InputProcess& inputProcess) {
  // A missing record (no menu to fill it) leaves the template's strengths.
  const auto& record = Game::WeaponSettings.EarthquakeSettings;
  StartEarthquakePower = record ? record->StartForce : _startEarthQuakePower;
  EndEarthquakePower = record ? record->EndForce : _endEarthQuakePower;
  _started = false;
  FireWeaponBase::FireWeapon(inputProcess);
  // The press went to the interface: no quake, and the copy goes back at once.
  if (!_started) Recycle();
}

void EarthQuake::FireWeapon2D_(InputProcess& inputProcess) {
  FireWeapon3D_(inputProcess);
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
}

void EarthQuake::FireWeapon3D_(InputProcess& inputProcess) {
  _inputProcess = &inputProcess;
  _started = true;
  StartCoroutine(StartEarthQuake());
  if (AudioController* audio = AudioController::Controller.Get(); audio && _sound) audio->PlaySound(_sound);
  if (engine::ParticleSystem* dust = _dust.Get()) dust->Play();
  engine::RunStats::Add("earthquakes", 1.0);
}

engine::Routine EarthQuake::StartEarthQuake() {
  // The bodies in range when the quake begins are the ones it shakes, to the end: the
  // shared buffer is reused by every other query meanwhile.
  const int found = PhysicsUtility::OverlapSphere(transform().Position(), _effectDistance, _effectMask);
  _kept.clear();
  for (int i = 0; i < found; ++i)
    if (engine::Collider* c = PhysicsUtility::colliders[static_cast<size_t>(i)]) _kept.emplace_back(c);
  engine::RunStats::Add("earthquake_bodies", static_cast<double>(_kept.size()));
  const double end = engine::Time::GameTime() + _earthQuakeTime;
  float power = StartEarthquakePower;
  float cameraShake = _cameraStartShakePower;
  // The camera hangs under the rig the drag moves: it is shaken, and put back, in the
  // rig's space, so panning during a quake does not leave it off its rig.
  engine::Ref<engine::Camera> camera = CameraInstance::Instance();
  if (!camera) camera = engine::Camera::Main();
  const engine::Vec3 rest = camera ? camera->transform().LocalPosition() : engine::Vec3{0.0f};
  for (;;) {
    if (engine::Time::GameTime() >= end) {
      if (engine::Camera* c = camera.Get()) c->transform().SetLocalPosition(rest);
      if (engine::ParticleSystem* dust = _dust.Get()) dust->Stop();
      _kept.clear();
      _started = false;
      Recycle();
      co_return;
    }
    ShakeBodies(power);
    if (engine::Camera* c = camera.Get()) {
      const engine::Vec3 r = engine::Random::InsideUnitSphere();
      c->transform().SetLocalPosition(rest + r * cameraShake);
    }
    const float f = std::min(1.0f, engine::Time::DeltaTime());
    cameraShake += (_cameraEndShakePower - cameraShake) * f;
    power += (EndEarthquakePower - power) * f;
    co_await engine::NextFrame{};
  }
}

void EarthQuake::ShakeBodies(float power) {
  DebrisManager* debris = DebrisManager::Instance.Get();
  for (const engine::Ref<engine::Collider>& ref : _kept) {
    engine::Collider* collider = ref.Get();
    if (!collider) continue;  // gone since the quake began
    engine::Rigidbody* body = nullptr;
    if (collider->gameObject().Layer() == Layers::BuildingPiece && debris) {
      try {
        body = &debris->RetrieveFromDict(collider->gameObject());
      } catch (const std::out_of_range&) {
        body = collider->AttachedRigidbody();
        if (body) debris->AddToDict(collider->gameObject(), *body);
      }
    } else {
      body = collider->AttachedRigidbody();
    }
    if (!body || body->IsKinematic()) continue;
    // A random point in the unit sphere per body, its height dropped: the ground moves
    // sideways and to and fro, never up.
    const engine::Vec3 r = engine::Random::InsideUnitSphere();
    body->AddForce({r.x * power, 0.0f, r.z * power}, engine::ForceMode::Force);
  }
}
