#pragma once
#include "engine/scene/Behaviour.h"

/// Fits the orthographic view to the screen's shape when created: narrow screens (width
/// over height below 1.5) see 13 units above the centre, wider ones 10.
class ChangeResolution : public engine::Behaviour {
 public:
  static constexpr float NarrowOrthographicSize = 13.0f;
  static constexpr float WideOrthographicSize = 10.0f;

  void Awake() override;
};
