#pragma once
#include <cstdint>

#include "engine/scene/Behaviour.h"

/// One streak of the hurricane's wind: its object runs along +x across the city, waving up
/// and down, and its trail draws the streak; past the far end it starts again on the near
/// side at another height. Its own hash picks the heights, so the game's random sequence
/// does not depend on how many streaks a storm shows.
class WindStreak : public engine::Behaviour {
 public:
  // Set on the template.
  float speed = 30.0f;
  /// The streak runs from -span to +span along x (in its parent's space).
  float span = 36.0f;
  /// Heights it runs at (in its parent's space), and the wave it draws.
  float lowest = -3.0f;
  float highest = 12.0f;
  float waveHeight = 0.8f;
  float waveLength = 9.0f;
  std::uint32_t seed = 1;

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;

 private:
  void Restart(float x);
  float _baseY = 0.0f;
  std::uint32_t _state = 1;
};
