#include "game/terrain/WaterDeform.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mesh.h"
#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/city/BuildingBlock.h"
#include "game/city/PhysicsUtility.h"
#include "game/core/Game.h"
#include "game/core/Layers.h"

namespace {

/// A wave lifts the vertices this far ahead of it.
constexpr float WaveLength = 55.0f;
constexpr float WaveSpeed = 9.0f;
/// Its front hits things this far ahead of it, at this height.
constexpr float FrontAhead = 33.0f;
constexpr float FrontHeight = 16.0f;
/// Past this x it is gone.
constexpr float WaveEnd = 34.0f;
/// Vertices resting below this height follow the deep profile.
constexpr float DeepBelow = -18.0f;
constexpr float NukeDrop = 15.0f;
/// Storeys one pass of the wave fronts may break.
constexpr int MaxShattersPerPass = 2;

}  // namespace

void WaterDeform::Fields(engine::FieldVisitor& v) {
  v("Force", Force);
  v("_effectRadius", _effectRadius);
  v("_effectLayerMask", _effectLayerMask);
  v("_intensity", _intensity);
  v("_force", _force);
  v("_curve", _curve);
  v("_curveNuke", _curveNuke);
  v("_meshFilter", _meshFilter);
  v("_boxCollider", _boxCollider);
  v("clearNuke", clearNuke);
  v("restoreWater", restoreWater);
}

void WaterDeform::ResetSea() {
  update = false;
  _tsunamis.clear();
  _tsunamiCount = 0;
  _nuke = false;
}

void WaterDeform::Awake() {
  Instance = this;
  ResetSea();
  _boxCollider = gameObject().GetComponent<engine::BoxCollider>();
  _meshFilter = gameObject().GetComponent<engine::MeshRenderer>();
  if (engine::MeshRenderer* r = _meshFilter.Get(); r && r->mesh) {
    // The sea's own copy, so the template's mesh stays as it was built.
    _mesh = std::make_shared<engine::Mesh>(*r->mesh);
    r->mesh = _mesh;
    _verts = _mesh->vertices;
    _vertsDefault = _mesh->vertices;
    _colours = _mesh->colors;
  }
}

void WaterDeform::OnDestroy() {
  if (Instance == this) {
    Instance.Reset();
    ResetSea();
  }
}

void WaterDeform::AddTsunami() {
  WaterDeform* sea = Instance.Get();
  // Until its panel first saves, the record is missing; a save before the tsunami was ever
  // tuned writes it with no force. Either way the sea's default then.
  const auto& record = Game::WeaponSettings.TsunamiSettings;
  if (sea) sea->Force = record && record->Force > 0.0f ? record->Force : sea->_force;
  update = true;
  _tsunamis.push_back(_tsunamiStartPos);
  ++_tsunamiCount;
}

void WaterDeform::RemoveTsunami(int index) {
  if (index < 0 || index >= static_cast<int>(_tsunamis.size())) return;
  const float at = _tsunamis[static_cast<size_t>(index)];
  for (size_t i = 0; i < _tsunamis.size(); ++i)
    if (_tsunamis[i] == at) {
      _tsunamis.erase(_tsunamis.begin() + static_cast<long>(i));
      break;
    }
  --_tsunamiCount;
  if (_tsunamis.empty()) update = false;
}

void WaterDeform::Update() {
  if (!update && !_nuke) return;
  const float dt = engine::Time::DeltaTime();
  if (_nuke) {
    if (clearNuke) {
      _nuke = false;
      clearNuke = false;
      if (engine::BoxCollider* box = _boxCollider.Get()) box->SetEnabled(false);
      return;
    }
    _tsunamis.clear();
    _tsunamiCount = 0;
    for (size_t i = 0; i < _verts.size(); ++i) _verts[i].y = _vertsDefault[i].y - NukeDrop;
  }
  for (float& wave : _tsunamis) {
    wave += WaveSpeed * dt;
    FindBlocks();
    for (size_t i = 0; i < _verts.size(); ++i) {
      const float x = _vertsDefault[i].x;
      if (x <= wave || x >= wave + WaveLength) continue;
      if (i >= _colours.size() || _colours[i].r <= 0.0f) {
        // The sea's foot, lowered by a nuclear blast, comes back where a wave passes;
        // otherwise the curtain would hang 15 deep over the ground's face behind it.
        _verts[i].y = _vertsDefault[i].y;
        continue;
      }
      const float k = std::fabs(x - wave) / WaveLength;
      const engine::Curve& profile = _vertsDefault[i].y < DeepBelow ? _curveNuke : _curve;
      _verts[i].y = _vertsDefault[i].y + _intensity * profile.Evaluate(k);
    }
  }
  if (engine::BoxCollider* box = _boxCollider.Get(); box && !box->Enabled()) {
    restoreWater -= dt;
    if (restoreWater <= 0.0f) {
      restoreWater = 3.0f;
      box->SetEnabled(true);
    }
  }
  for (int i = static_cast<int>(_tsunamis.size()) - 1; i >= 0; --i)
    if (_tsunamis[static_cast<size_t>(i)] > WaveEnd) RemoveTsunami(i);
  if (_tsunamis.empty()) _driven.clear();
  if (_mesh) {
    _mesh->vertices = _verts;
    _mesh->RecalculateBounds();
    _mesh->MarkChanged();
  }
}

void WaterDeform::FindBlocks() {
  // A storey stays in reach of a front for about two thirds of a second; breaking at most a
  // few a frame spreads a street's worth of shattering over those frames instead of one.
  int shattered = 0;
  for (const float wave : _tsunamis) {
    const engine::Vec3 a = transform().TransformPoint({wave + FrontAhead, 0.0f, 0.0f});
    const engine::Vec3 p0{a.x, FrontHeight, -5.0f}, p1{a.x, FrontHeight, 5.0f};
    const int n = engine::Physics::OverlapCapsuleNonAlloc(p0, p1, _effectRadius, PhysicsUtility::colliders.data(),
                                                          PhysicsUtility::CollidersSize, _effectLayerMask);
    engine::RunStats::Add("sea_wave_hits", n);
    for (int i = 0; i < n; ++i) {
      engine::Collider* c = PhysicsUtility::colliders[static_cast<size_t>(i)];
      if (!c) continue;
      engine::GameObject& o = c->gameObject();
      if (o.Layer() == Layers::BuildingBlock) {
        if (BuildingBlock* block = o.GetComponent<BuildingBlock>()) {
          if (Force > 1.0f && !block->_shattered && shattered < MaxShattersPerPass) {
            block->Shatter(engine::Random::Range(0, 3));
            ++shattered;
          }
          continue;
        }
      }
      if (o.Layer() == Layers::Burning) {
        o.SetActive(false);
        continue;
      }
      if (engine::Rigidbody* body = c->AttachedRigidbody()) {
        body->AddForce({_intensity, 0.0f, 0.0f}, engine::ForceMode::Acceleration);
        // The run's figures count the boats and cars a wave has carried off (demos read it).
        if (body->gameObject().Layer() == Layers::Car && std::find(_driven.begin(), _driven.end(), body) == _driven.end()) {
          _driven.emplace_back(body);
          engine::RunStats::Add("sea_vehicles_driven", 1.0);
        }
      }
    }
  }
}

void WaterDeform::OnTriggerStay(engine::Collider& other) {
  if (!_nuke) return;
  if (engine::Rigidbody* body = other.AttachedRigidbody()) body->SetDrag(0.0f);
  clearNuke = true;
}
