/*
 * Runs an eruption as a small state machine stepped by the physics clock. Firing places the
 * volcano and sets `_erupting`; from then on FixedUpdate lets CheckState choose a phase from the
 * ball count, the mountain's local height and scale and the lava timer, and runs that phase's
 * step. The phases drive one another through these shared values: Rise lifts the mountain, Flow
 * runs the timer down, Fire raises the count, and Sink lowers the whole volcano until it can be
 * recycled. Awake has to store the template timings before Initialise can restore them.
 */
#include "game/weapons/disasters/Volcano.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioController.h"
#include "game/core/Game.h"
#include "game/core/InputProcess.h"
#include "game/core/PoolManager.h"
#include "game/core/ShakeManager.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/weapons/explosives/Fireball.h"

namespace {

/// The mountain waits this far below its volcano, and rises towards `RisenHeight`.
constexpr float HiddenHeight = -20.0f;
// The rise slows as it nears this height and would take very long to get there, so the phase ends
// at `RiseDone` instead.
constexpr float RisenHeight = 7.0f;
/// It counts as risen at this local height.
constexpr float RiseDone = 5.0f;
/// The volcano stands behind the street, at this height and depth.
constexpr float PlacedY = 9.0f;
constexpr float PlacedZ = 23.0f;
/// Fireballs start in a band of the sky above the city: x from -13 to 12, at this height.
constexpr int FireBandLow = -13;
constexpr int FireBandHigh = 13;
constexpr float FireHeight = 50.0f;

}  // namespace

void Volcano::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("BallsToFire", BallsToFire);
  v("_cameraStartShakePower", _cameraStartShakePower);
  v("_cameraEndShakePower", _cameraEndShakePower);
  v("_fireballSystem", _fireballSystem);
  v("_ballsToFire", _ballsToFire);
  v("_volcanoMesh", _volcanoMesh);
  v("_yScale", _yScale);
  v("_flowEnd", _flowEnd);
  v("_fireBallTimer", _fireBallTimer);
  v("_fireBall", _fireBall);
  v("_cameraMain", _cameraMain);
  v("_rend", _rend);
  v("_state", _state);
  v("_flowTimer", _flowTimer);
  v("_waitToSink", _waitToSink);
  v("_fireBallTimerVar", _fireBallTimerVar);
  v("_fireMultiplier", _fireMultiplier);
  v("_ballsFireCurrent", _ballsFireCurrent);
  v("_erupting", _erupting);
  v("_originalFlowTimer", _originalFlowTimer);
  v("_originalWaitToSink", _originalWaitToSink);
}

void Volcano::Awake() {
  _cameraMain = engine::Camera::Main();
  if (engine::GameObject* mountain = _volcanoMesh.Get()) _rend = mountain->GetComponentInChildren<engine::Renderer>();
  // Flow and Sink count these two timers down in place, so the starting values are kept here for
  // Initialise to put back.
  _originalFlowTimer = _flowTimer;
  _originalWaitToSink = _waitToSink;
}

void Volcano::Initialise() {
  _ballsFireCurrent = 0;
  // CheckState reads this local height, so the mountain must start below `RiseDone` or the rise
  // would be skipped.
  if (engine::GameObject* mountain = _volcanoMesh.Get()) mountain->transform().SetLocalPosition({0.0f, HiddenHeight, 0.0f});
  // A volcano taken from the pool again erupts as the first did: its flow, its pause
  // before sinking and its lava start over.
  _flowTimer = _originalFlowTimer;
  _waitToSink = _originalWaitToSink;
  _fireBallTimerVar = 0.0f;
  _state = VolcanoState::Rise;
  _erupting = false;
  if (engine::Renderer* rend = _rend.Get()) rend->GetMaterial().SetFloat("_Flow", 0.0f);
}

void Volcano::FireWeapon(InputProcess& inputProcess) {
  if (AudioController* audio = AudioController::Controller.Get(); audio && _rise) audio->PlaySound(_rise);
  const auto& record = Game::WeaponSettings.VolcanoSettings;
  // The count is fixed before the base call and stays the same for the whole eruption; CheckState
  // compares against it at each step.
  BallsToFire = record ? record->NumFireBalls : _ballsToFire;
  FireWeaponBase::FireWeapon(inputProcess);
  // The two firing steps are where `_erupting` is set, so if it is still false here nothing was
  // placed and the copy goes straight back.
  if (!_erupting) {
    Recycle();
    return;
  }
  engine::RunStats::Add("volcanoes", 1.0);
}

void Volcano::FireWeapon2D_(InputProcess& inputProcess) {
  float x = 0.0f;
  if (engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    x = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f}).x;
  }
  transform().SetPosition({x, PlacedY, PlacedZ});
  _erupting = true;
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
}

void Volcano::FireWeapon3D_(InputProcess& inputProcess) {
  engine::RaycastHit hit;
  // A ray that meets nothing leaves `_erupting` false, and FireWeapon then recycles the volcano.
  if (!inputProcess.Raycast3D(hit)) return;
  transform().SetPosition(hit.point);
  _erupting = true;
}

// The tests run in order and the first match wins; if none matches, the phase stays as it was.
// Once the count reaches `BallsToFire` the three earlier branches are closed, so sinking cannot
// turn back into another phase. With zero balls the volcano goes to Sink at once.
void Volcano::CheckState() {
  engine::GameObject* mountain = _volcanoMesh.Get();
  const float h = mountain ? mountain->transform().LocalPosition().y : 0.0f;
  const float s = mountain ? mountain->transform().LocalScale().y : 0.0f;
  const int n = _ballsFireCurrent, N = BallsToFire;
  if (n < N && h < RiseDone) _state = VolcanoState::Rise;
  else if (n < N && s >= _yScale - 0.1f && _flowTimer > 0.0f) _state = VolcanoState::Flow;
  else if (n < N && s >= _yScale - 0.1f && _flowTimer <= 0.0f) _state = VolcanoState::Fire;
  else if (n >= N) _state = VolcanoState::Sink;
}

void Volcano::FixedUpdate() {
  if (!_erupting) return;
  CheckState();
  const float t = engine::Time::FixedDeltaTime();
  switch (_state) {
    case VolcanoState::Rise: Rise(t); break;
    case VolcanoState::Flow: Flow(t); break;
    case VolcanoState::Fire: Fire(t); break;
    case VolcanoState::Sink: Sink(t); break;
  }
}

void Volcano::Rise(float t) {
  engine::GameObject* mountain = _volcanoMesh.Get();
  if (!mountain) return;
  engine::Transform& m = mountain->transform();
  const engine::Vec3 target{0.0f, RisenHeight, 0.0f};
  // Covers a share of the remaining way, not a fixed distance: from -20 with a step of 0.02 s the
  // first move is 27 * 0.01 = 0.27 units, and the moves shrink from there. Height 5 is passed
  // after about 5.2 seconds. The min keeps a long step from overshooting.
  m.SetLocalPosition(m.LocalPosition() + (target - m.LocalPosition()) * std::min(1.0f, 0.5f * t));
  ShakeManager::ShakeCamera(std::fabs(m.LocalScale().y) / 10.0f);
}

void Volcano::Flow(float t) {
  if (engine::Renderer* rend = _rend.Get()) {
    engine::Material& material = rend->GetMaterial();
    // At 0.5 a second the flow goes from 0 to 1 in 2 seconds, which matches the default
    // `_flowTimer`; a longer timer just holds it at 1.
    material.SetFloat("_Flow", std::clamp(material.GetFloat("_Flow") + 0.5f * t, 0.0f, 1.0f));
  }
  _flowTimer -= t;
}

void Volcano::Fire(float t) {
  // The timer starts at exactly 0 and the test is strict, so the first step in this phase only
  // counts down and the first ball comes on the next one.
  if (_fireBallTimerVar < 0.0f) {
    ++_ballsFireCurrent;
    if (_ballsFireCurrent <= BallsToFire) {
      if (engine::ParticleSystem* burst = _fireballSystem.Get()) burst->Play();
      // Three balls over 0.5 seconds gives a gap of about 0.17 seconds. The max guards the
      // division against a count of zero.
      _fireBallTimerVar = _fireBallTimer / static_cast<float>(std::max(BallsToFire, 1));
      const int r = engine::Random::Range(FireBandLow, FireBandHigh);
      PoolManager* pool = PoolManager::Instance.Get();
      if (const Fireball* ball = _fireBall.Get(); ball && pool)
        pool->NewObject(*ball, {static_cast<float>(r), FireHeight, 0.0f}, engine::QuatIdentity);
      if (AudioController* audio = AudioController::Controller.Get(); audio && _fire) audio->PlaySound(_fire);
      engine::RunStats::Add("volcano_fireballs", 1.0);
    }
  }
  _fireBallTimerVar -= t;
  ShakeManager::ShakeCamera(0.2f);
}

void Volcano::Sink(float t) {
  if (_waitToSink > 0.0f) {
    _waitToSink -= t;
    return;
  }
  // The volcano itself moves, not its child, so the mountain's local height read by CheckState
  // does not change.
  engine::Vec3 pos = transform().Position();
  pos.y -= 2.0f * t;
  transform().SetPosition(pos);
  // Visibility is tested only after the pause, while the volcano is going down; a volcano without
  // a renderer is recycled on the first sinking step.
  const engine::Renderer* rend = _rend.Get();
  if (!rend || !rend->IsVisible()) {
    _erupting = false;
    Recycle();
  }
}
