/*
 * Fills the box of the object's own collider with clones of randomly drawn templates, row by row:
 * x advances along a row, z from row to row. Each pass either places a clone at the cursor or
 * leaves a gap. The half-widths wx and wz carry over between passes, so a gap is as wide as the
 * last building measured. Without a collider, or with a box that has no depth in z, nothing is
 * placed.
 */
#include "game/city/RandomPlacement.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

void RandomPlacement::PlaceRandomBuildings() {
  const engine::Collider* shape = gameObject().GetComponent<engine::Collider>();
  if (!shape) return;
  _meshBound = shape->Bounds();
  const engine::Vec3 lo = _meshBound.Min(), hi = _meshBound.Max();
  if (!(lo.z < hi.z)) return;
  float cx = lo.x, cz = lo.z, wx = 0.0f, wz = 0.0f;
  for (;;) {
    const int pick = engine::Random::Range(0, static_cast<int>(_buildingConfigs.size()));
    const float v = engine::Random::Value();
    // An empty list leaves config null, so the pass counts as a gap and nothing is indexed.
    const BuildingConfig* config =
        _buildingConfigs.empty() ? nullptr : &_buildingConfigs[static_cast<size_t>(pick)];
    // A SpawnChance of 0.3 lets a draw of 0.2 through and turns a draw of 0.5 into a gap.
    if (config && v < config->SpawnChance && config->Template) {
      engine::GameObject& clone = engine::Instantiate(*config->Template);
      engine::Vec3 scale = clone.transform().LocalScale();
      // The change is added, not multiplied: with the default 0.15 a scale of 1 ends between 0.85
      // and 1.15.
      scale.x += engine::Random::Range(-AdjustX, AdjustX);
      scale.y += engine::Random::Range(-AdjustY, AdjustY);
      scale.z += engine::Random::Range(-AdjustZ, AdjustZ);
      clone.transform().SetLocalScale(scale);
      if (const auto* look = clone.GetComponentInChildren<engine::Renderer>()) {
        const engine::Vec3 half = transform().TransformVector(look->Bounds().extents);
        // A turned placer can flip signs, and fabs keeps the cursor moving forward. A clone
        // without a renderer leaves the previous widths in force.
        wx = std::fabs(half.x);
        wz = std::fabs(half.z);
      }
      clone.transform().SetPosition(engine::Vec3{cx, lo.y, cz});
      const int r = engine::Random::Range(0, 4);
      // r counts quarter turns about the world's vertical axis: 3 gives 270 degrees, 0 keeps the
      // template's rotation.
      if (r > 0) clone.transform().Rotate(engine::Vec3{0.0f, 1.0f, 0.0f}, 90.0f * static_cast<float>(r), engine::Space::World);
      const float t = engine::Random::Value();
      if (auto* renderer = clone.GetComponentInChildren<engine::Renderer>())
        renderer->GetMaterial().SetColor("_Color", engine::Color::Lerp(config->StartAlbedoTint, config->EndAlbedoTint, t));
      cx += 2.0f * wx;
      cx += 2.0f * wx;
    } else {
      cx += 2.0f * wx;
    }
    cx += engine::Random::Range(_minXSpacing, _maxXSpacing);
    if (cx < hi.x) continue;
    cx = lo.x + 2.0f * wx;
    cz += 2.0f * wz + engine::Random::Range(_minZSpacing, _maxZSpacing);
    // The loop ends only here, so z must keep growing: keep the z spacing positive, since wz is 0
    // until a building has been measured.
    if (!(cz < hi.z)) return;
  }
}

void RandomPlacement::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("AdjustX", AdjustX);
  v("AdjustY", AdjustY);
  v("AdjustZ", AdjustZ);
  for (auto& c : _buildingConfigs) {
    v("Template", c.Template);
    v("SpawnChance", c.SpawnChance);
    v("StartAlbedoTint", c.StartAlbedoTint);
    v("EndAlbedoTint", c.EndAlbedoTint);
  }
  v("_minXSpacing", _minXSpacing);
  v("_maxXSpacing", _maxXSpacing);
  v("_minZSpacing", _minZSpacing);
  v("_maxZSpacing", _maxZSpacing);
}
