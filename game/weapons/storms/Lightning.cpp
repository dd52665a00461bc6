/*
 * Strikes a column of the scene on demand, then fades the bolt. FireWeapon is the entry point: it
 * sets the ends of the bolt, the fade clock and the sky flash, damages the column and calls
 * ShootBeam, which draws the lines and damages again. FixedUpdate thins the lines until the clock
 * runs out. `_origin` is moved along by the branches while they are drawn, so ShootBeam relies on
 * FireWeapon having set it afresh.
 */
#include "game/weapons/storms/Lightning.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Color.h"
#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/city/BuildingBlock.h"
#include "game/city/PhysicsUtility.h"
#include "game/core/AudioController.h"
#include "game/core/FlyingSaucerMarker.h"
#include "game/terrain/SkyChanger.h"
#include "game/terrain/TerrainModify.h"

namespace {

/// The sky flash of a strike: white, raising the light by 4, up to 10.
constexpr float FlashIntensity = 4.0f;
constexpr float FlashCeiling = 10.0f;
/// The strike's push on the water at the column.
constexpr float WaterIntensity = 100.0f;
constexpr float WaterRange = 3.0f;
constexpr float MainWidth = 1.0f;
constexpr float BranchWidth = 0.5f;
/// Points per unit of length, and the jitter added before each point (a random walk).
constexpr float MainPointsPerUnit = 3.0f;
constexpr float BranchPointsPerUnit = 1.5f;
constexpr float MainJitter = 0.1f;
constexpr float BranchSideJitter = 0.5f;
constexpr float BranchUpJitter = 0.1f;

}  // namespace

void Lightning::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_beams", _beams);
  v("_ufoLayer", _ufoLayer);
  v("_origin", _origin);
  v("_target", _target);
  v("_rand", _rand);
  v("_showBeam", _showBeam);
  v("_beamCount", _beamCount);
  v("_camera", _camera);
}

void Lightning::Awake() {
  Instance = this;
  _camera = engine::Camera::Main();
  // Counted once: the loops index `_beams` by this number, so the list must not shrink afterwards.
  _beamCount = static_cast<int>(_beams.size());
}

void Lightning::OnDestroy() {
  // Another lightning may have taken the slot since; only the current holder clears it.
  if (Instance.Get() == this) Instance = nullptr;
}

engine::Vec3 Lightning::ColumnCentre() const { return transform().Position() - transform().Up() * ColumnDrop; }

void Lightning::FireWeapon(float posX, float posZ) {
  engine::Transform& t = transform();
  // The height stays as it was, and it decides both the length of the bolt and the height of the
  // damaged column.
  t.SetPosition({posX, t.Position().y, posZ});
  _origin = t.Position();
  _target = {posX, GroundHeight, posZ};
  _showBeam = ShowTime;
  engine::RunStats::Add("lightning_strikes", 1.0);

  SkyChanger::_lightningFlash = true;
  SkyChanger::LightUpdate(FlashIntensity, engine::Color(1.0f, 1.0f, 1.0f, 1.0f), FlashCeiling);

  DamageObjects();
  if (AudioController* audio = AudioController::Controller.Get(); audio && _sound) audio->PlaySound(_sound);
  ShootBeam();
}

void Lightning::DamageObjects() {
  const engine::Vec3 centre = ColumnCentre();
  // The half-extents give a box 1 unit wide, 60 tall and 6 deep. Its hits are read from the shared
  // PhysicsUtility::colliders, so code added before the end of the loop must not run another
  // query.
  const int count = PhysicsUtility::OverlapBox(centre, ColumnHalfExtents);
  if (TerrainModify* terrain = TerrainModify::Instance.Get())
    terrain->DamageWaterXOnly(transform().Position(), WaterIntensity, WaterRange);

  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = PhysicsUtility::colliders[static_cast<size_t>(i)];
    if (!collider) continue;
    engine::GameObject& object = collider->gameObject();
    if (BuildingBlock* block = object.GetComponent<BuildingBlock>()) block->Shatter(0);
    engine::Rigidbody* body = collider->AttachedRigidbody();
    if (!body) continue;
    if (object.Layer() != _ufoLayer) {
      const engine::Vec3 away = object.transform().Position() - centre;
      const float length = glm::length(away);
      // An object exactly at the centre has no direction to be thrown in, and the length test
      // avoids dividing by zero.
      if (length > 1e-5f) body->AddForce(away / length * ThrowImpulse, engine::ForceMode::Impulse);
    } else if (FlyingSaucerMarker* saucer = object.GetComponent<FlyingSaucerMarker>()) {
      saucer->Blasted(object.transform().Position());
    }
  }
}

void Lightning::ShootBeam() {
  engine::LineRenderer* main = _beams.empty() ? nullptr : _beams[0].Get();
  // Element 0 has to be drawn first, since the branches start from its finished points.
  for (int i = 0; i < _beamCount; ++i) {
    engine::LineRenderer* line = _beams[static_cast<size_t>(i)].Get();
    if (!line) continue;
    _rand = engine::Vec3{0.0f};
    int c = 0;
    if (i == 0) {
      line->SetWidth(MainWidth, MainWidth);
      c = static_cast<int>(MainPointsPerUnit * glm::length(_target - _origin));
    } else {
      // A branch leaves the main bolt at its point 15 x i (or its last point, on a short bolt).
      if (main && main->PositionCount() > 0)
        _origin = main->GetPosition(std::min(BranchSpacing * i, main->PositionCount() - 1));
      line->SetWidth(BranchWidth, BranchWidth);
      // With 15 units left to the target, 1.5 x 15 is cut to 22, and the random factor turns that
      // into 27 to 44 points.
      c = static_cast<int>(static_cast<float>(static_cast<int>(BranchPointsPerUnit * glm::length(_target - _origin))) *
                           engine::Random::Range(1.25f, 2.0f));
    }
    // At least one point, because n is a divisor below and n - 1 an index.
    const int n = std::max(c, 1);
    line->SetPositionCount(n);
    for (int k = 0; k < n; ++k) {
      if (i == 0)
        _rand += engine::Vec3{engine::Random::Range(-MainJitter, MainJitter), engine::Random::Range(-MainJitter, MainJitter),
                              engine::Random::Range(-MainJitter, MainJitter)};
      else
        _rand += engine::Vec3{engine::Random::Range(-BranchSideJitter, BranchSideJitter),
                              engine::Random::Range(-BranchUpJitter, BranchUpJitter),
                              engine::Random::Range(-BranchSideJitter, BranchSideJitter)};
      const float f = static_cast<float>(k) / static_cast<float>(n);
      engine::Vec3 p = _origin + (_target - _origin) * f;
      // The first point gets no jitter, so a branch starts exactly on the main bolt.
      if (k > 0) p += _rand;
      line->SetPosition(k, p);
    }
    // k / n never reaches 1 and the walk drifts, so the main bolt's last point is put on the
    // target by hand; branches may end beside it.
    if (i == 0) line->SetPosition(n - 1, _target);
  }
  DamageObjects();
}

void Lightning::FixedUpdate() {
  if (_showBeam <= 0.0f) return;
  _showBeam -= engine::Time::FixedDeltaTime();
  // With 0.2 seconds left w is 0.5: the main bolt is 0.5 wide, and the branches taper from 0.25 to
  // nothing. The step that uses up the clock sets the widths to 0, and later steps return early.
  const float w = std::max(_showBeam, 0.0f) / ShowTime;
  for (int i = 0; i < _beamCount; ++i) {
    engine::LineRenderer* line = _beams[static_cast<size_t>(i)].Get();
    if (!line) continue;
    if (_showBeam <= 0.0f)
      line->SetWidth(0.0f, 0.0f);
    else if (i == 0)
      line->SetWidth(w, w);
    else
      line->SetWidth(w * 0.5f, 0.0f);
  }
}
