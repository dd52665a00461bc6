#pragma once
#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

/// Gathers the points earned at one place: each batch restarts a quiet timer of
/// `_hotspotTime` seconds, and when it runs out one label (`UIScorePoint`) with all of them
/// rises from the place and flies to the counter, whose total grows on its arrival. The spot
/// then tells its manager (`_onCreateScore`) and goes.
class UIScoreHotSpot : public engine::Behaviour {
 public:
  // Set on the template.
  /// The label cloned on release.
  engine::Ref<engine::GameObject> _scorePointTemplate;
  /// Seconds of game time without new points before the label is released.
  float _hotspotTime = 3.0f;

  // Run-time state.
  int _score = 0;
  std::function<void()> _onCreateScore;

  /// Adds points, remembers the callback and restarts the quiet timer.
  void AddScore(int points, std::function<void()> callback);
  bool Released() const { return _released; }

  void Fields(engine::FieldVisitor& v) override;

 private:
  void Release();
  bool _released = false;
};
