#pragma once
#include <array>
#include <map>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class UIScoreHotSpot;

/// The play scene's score hot spots, by the exact world position they gather at: points
/// earned at a place join the spot already gathering there, or start a new one. The game
/// scores its destruction through it: every shattered storey and every smashed car is worth
/// points at the place it happened, the place being the strip of the street `_placeSize`
/// metres wide it lies over, so a collapsing building gathers into one label rather than
/// one per storey, and the label rises from its rubble.
/// One instance: a second manager removes its own object.
class UIScoreHotSpotManager : public engine::Behaviour {
 public:
  static inline engine::Ref<UIScoreHotSpotManager> Instance;

  // Set on the scene object.
  /// The hot spot cloned for a new place.
  engine::Ref<engine::GameObject> _scoreHotSpotTemplate;
  /// Points for a storey that shatters and for a car that is smashed.
  int _pointsPerStorey = 1;
  int _pointsPerCar = 1;
  /// Width of the strips (metres along x) that a place is; 0 or less: exact positions.
  float _placeSize = 10.0f;
  /// Height of a place: just above the street, where the rubble lies.
  float _placeHeight = 17.0f;

  /// The spots gathering now, by position.
  std::map<std::array<float, 3>, engine::Ref<UIScoreHotSpot>> _dictionary;

  /// Gathers `points` at exactly `worldPosition`. Non-finite positions are ignored.
  void AddScore_(int points, const engine::Vec3& worldPosition);
  /// The same entry for other code.
  void AddScore(int points, const engine::Vec3& worldPosition) { AddScore_(points, worldPosition); }
  /// The place that points earned at `worldPosition` gather at: the middle of its strip at
  /// `_placeHeight`, on the street's plane (z = 0).
  engine::Vec3 PlaceOf(const engine::Vec3& worldPosition) const;

  /// The destruction's scoring; nothing without a manager.
  static void StoreyShattered(const engine::Vec3& position);
  static void CarSmashed(const engine::Vec3& position);

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Score(int points, const engine::Vec3& position);
};
