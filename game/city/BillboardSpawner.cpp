/*
 * Makes one random draw at start and may place a copy as a child of this object, in its pose.
 */
#include "game/city/BillboardSpawner.h"

#include "engine/base/Random.h"
#include "engine/scene/SceneManager.h"

void BillboardSpawner::Start() {
  // Draws 1 to 9; 1 to 4 leave the place empty.
  if (engine::Random::Range(1, 10) < 5) return;
  const int index = engine::Random::Range(0, static_cast<int>(_billboards.size()));
  // Emptiness is tested before `index` is used.
  if (_billboards.empty() || !_billboards[static_cast<size_t>(index)]) return;
  engine::Instantiate(*_billboards[static_cast<size_t>(index)], transform().Position(), transform().Rotation(), &transform());
}

void BillboardSpawner::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_billboards", _billboards);
}
