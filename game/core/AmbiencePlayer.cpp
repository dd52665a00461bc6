/*
 * Keeps looping sound layers at volumes computed from the stored city and the current weather.
 * Start puts each source straight at its target and plays it; Update then moves the volume towards
 * a target that TargetLevel works out afresh each time. Layers whose source is missing are
 * skipped.
 */
#include "game/core/AmbiencePlayer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"
#include "game/city/CityIndex.h"
#include "game/terrain/SkyChanger.h"

void AmbiencePlayer::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  for (Layer& layer : _layers) {
    v("source", layer.source);
    v("cityLevels", layer.cityLevels);
    v("rainShare", layer.rainShare);
    v("windShare", layer.windShare);
  }
  v("_volumeScale", _volumeScale);
  v("_fadeSeconds", _fadeSeconds);
}

float AmbiencePlayer::TargetLevel(size_t index) const {
  if (index >= _layers.size()) return 0.0f;
  const Layer& layer = _layers[index];
  // Stored indices share a level in threes: 0 to 2 read entry 0, and 7 reads entry 2.
  const size_t city = static_cast<size_t>(CityIndex::Stored() / 3);
  float level = city < layer.cityLevels.size() ? layer.cityLevels[city] : 0.0f;
  if (const SkyChanger* sky = SkyChanger::Instance.Get()) {
    const int preset = sky->_weatherIndex;
    // With a preset index outside the list, the level stays that of the city alone.
    if (preset >= 0 && preset < static_cast<int>(sky->_weatherTypes.size())) {
      const WeatherType& weather = sky->_weatherTypes[static_cast<size_t>(preset)];
      level += layer.rainShare * weather._ambienceRain + layer.windShare * weather._ambienceWind;
    }
  }
  // Clamping before scaling makes the scale a ceiling: a level of 1.4 becomes 1, and a scale of
  // 0.5 then gives 0.5.
  return std::clamp(level, 0.0f, 1.0f) * std::clamp(_volumeScale, 0.0f, 1.0f);
}

void AmbiencePlayer::Start() {
  // The place is heard from the first frame; only changes glide.
  for (size_t i = 0; i < _layers.size(); ++i)
    if (engine::AudioSource* s = _layers[i].source.Get()) {
      s->loop = true;
      s->volume = TargetLevel(i);
      if (!s->IsPlaying()) s->Play();
    }
}

void AmbiencePlayer::Update() {
  // A full swing from 0 to 1 takes _fadeSeconds: at 1.5 s, a frame of 0.03 s allows a step of
  // 0.02. Unscaled time keeps the glide independent of the game's time scale. A fade of zero or
  // less gives a step of 1, enough to reach any target at once.
  const float step = _fadeSeconds > 0.0f ? engine::Time::UnscaledDeltaTime() / _fadeSeconds : 1.0f;
  for (size_t i = 0; i < _layers.size(); ++i) {
    engine::AudioSource* s = _layers[i].source.Get();
    if (!s) continue;
    const float target = TargetLevel(i);
    // Limiting the difference itself lets the last step land exactly on the target instead of
    // overshooting.
    s->volume += std::clamp(target - s->volume, -step, step);
  }
}
