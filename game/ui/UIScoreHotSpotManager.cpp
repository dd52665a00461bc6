/*
 * Turns destruction into points gathered by one spot per place. The static entries reach the
 * manager through `Instance`, `Score` snaps the position to its place, and `AddScore_` feeds the
 * spot kept for it in `_dictionary` or clones a new one. On release a spot calls back to erase its
 * entry.
 */
#include "game/ui/UIScoreHotSpotManager.h"

#include <cmath>

#include "engine/base/RunStats.h"
#include "engine/scene/Scene.h"
#include "game/ui/UIScoreHotSpot.h"

void UIScoreHotSpotManager::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_scoreHotSpotTemplate", _scoreHotSpotTemplate);
  v("_pointsPerStorey", _pointsPerStorey);
  v("_pointsPerCar", _pointsPerCar);
  v("_placeSize", _placeSize);
  v("_placeHeight", _placeHeight);
}

void UIScoreHotSpotManager::Awake() {
  if (Instance && Instance != this) {
    scene()->Destroy(gameObject());
    return;
  }
  Instance = this;
}

void UIScoreHotSpotManager::OnDestroy() {
  // A duplicate removed in `Awake` must not clear the first manager's entry.
  if (Instance == this) Instance.Reset();
}

void UIScoreHotSpotManager::AddScore_(int points, const engine::Vec3& worldPosition) {
  // A NaN compares false with everything and would break the map's key order.
  if (!std::isfinite(worldPosition.x) || !std::isfinite(worldPosition.y) || !std::isfinite(worldPosition.z)) return;
  const std::array<float, 3> key{worldPosition.x, worldPosition.y, worldPosition.z};
  // Runs when the spot releases, perhaps after the manager has gone, hence the tested `Ref` and
  // the copied key.
  auto forget = [self = engine::Ref<UIScoreHotSpotManager>(this), key] {
    if (self) self->_dictionary.erase(key);
  };
  if (auto found = _dictionary.find(key); found != _dictionary.end()) {
    if (UIScoreHotSpot* spot = found->second.Get(); spot && !spot->Released()) {
      spot->AddScore(points, forget);
      return;
    }
    // This spot is gone or released and takes no more points, so a new one replaces it.
    _dictionary.erase(found);
  }
  const engine::GameObject* spotTemplate = _scoreHotSpotTemplate.Get();
  if (!spotTemplate) return;
  engine::GameObject& go = scene()->Instantiate(*spotTemplate, worldPosition, engine::QuatIdentity, nullptr);
  UIScoreHotSpot* spot = go.GetComponent<UIScoreHotSpot>();
  if (!spot) {
    scene()->Destroy(go);
    return;
  }
  spot->AddScore(points, forget);
  _dictionary[key] = spot;
}

engine::Vec3 UIScoreHotSpotManager::PlaceOf(const engine::Vec3& p) const {
  if (_placeSize <= 0.0f) return p;
  // With strips of 10, x = 23 gives (2 + 0.5) * 10 = 25 and x = -3 gives -5; truncating instead of
  // `floor` would put -3 and 3 in one strip.
  return {(std::floor(p.x / _placeSize) + 0.5f) * _placeSize, _placeHeight, 0.0f};
}

void UIScoreHotSpotManager::Score(int points, const engine::Vec3& position) {
  if (points == 0) return;
  engine::RunStats::Add("score_points", points);
  AddScore_(points, PlaceOf(position));
}

void UIScoreHotSpotManager::StoreyShattered(const engine::Vec3& position) {
  if (UIScoreHotSpotManager* manager = Instance.Get()) manager->Score(manager->_pointsPerStorey, position);
}

void UIScoreHotSpotManager::CarSmashed(const engine::Vec3& position) {
  if (UIScoreHotSpotManager* manager = Instance.Get()) manager->Score(manager->_pointsPerCar, position);
}
