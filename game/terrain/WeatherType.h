#pragma once
#include "engine/base/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class FieldVisitor;
}

/// One weather preset of the sky: gradient, clouds, main light, effects and car lights.
struct WeatherType {
  engine::Color _topColour;
  engine::Color _bottomColour;
  engine::Color _lightColour = engine::Color::White();
  float _lightIntensity = 1.0f;
  /// Shown while the preset is active; may be none.
  engine::Ref<engine::GameObject> _effects;
  /// The renderer-wide "_LightIntensity" when the preset is applied.
  float _carLights = 1.0f;
  float _cloudDensity = 0.5f;
  /// How loud the weather sounds, 0 to 1: rain on the roofs, and wind above the city's own.
  float _ambienceRain = 0.0f;
  float _ambienceWind = 0.0f;
  /// The clouds: how many of them show (0 to 1) and their colour.
  float _cloudCover = 0.5f;
  engine::Color _cloudColour = engine::Color::White();

  void Fields(engine::FieldVisitor& v);
};
