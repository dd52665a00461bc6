/*
 * Lays out the grid during Awake, giving every cell a random template and quarter turn. Cells run
 * along +x and -z from this object, which sits at the first cell, so the last one lies at (28, 0,
 * -28) from it.
 */
#include "game/city/CityBlockSpawner.h"

#include "engine/base/Random.h"
#include "engine/scene/SceneManager.h"

void CityBlockSpawner::Awake() { NodeSpawner(); }

void CityBlockSpawner::NodeSpawner() {
  const engine::Vec3 origin = transform().Position();
  for (int b = 0; b < GridSize; ++b)
    for (int a = 0; a < GridSize; ++a) {
      // Both draws come before the template check, so a skipped cell still uses them up.
      const int r = engine::Random::Range(0, 4);
      const int index = engine::Random::Range(0, static_cast<int>(_nodes.size()));
      if (_nodes.empty() || !_nodes[static_cast<size_t>(index)]) continue;
      const engine::Vec3 at = origin + engine::Vec3{CellSpacing * static_cast<float>(a), 0.0f, -CellSpacing * static_cast<float>(b)};
      engine::Instantiate(*_nodes[static_cast<size_t>(index)], at, engine::Euler(0.0f, 90.0f * static_cast<float>(r), 0.0f),
                          &transform());
    }
}

void CityBlockSpawner::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_nodes", _nodes);
}
