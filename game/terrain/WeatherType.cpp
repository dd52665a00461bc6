/*
 * Hands the members of a weather preset to a field visitor, each under its own member name, so the
 * visitor decides what happens to them.
 */
#include "game/terrain/WeatherType.h"

#include "engine/scene/Fields.h"

void WeatherType::Fields(engine::FieldVisitor& v) {
  v("_topColour", _topColour);
  v("_bottomColour", _bottomColour);
  v("_lightColour", _lightColour);
  v("_lightIntensity", _lightIntensity);
  v("_effects", _effects);
  v("_carLights", _carLights);
  v("_cloudDensity", _cloudDensity);
  v("_ambienceRain", _ambienceRain);
  v("_ambienceWind", _ambienceWind);
  v("_cloudCover", _cloudCover);
  v("_cloudColour", _cloudColour);
}
