#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}

/// The sound of the place: looping layers (wind, city hum, surf, rain and the like), each
/// as loud as the chosen city and the active weather preset make it. A layer's level is
/// its level for the city plus its share of the preset's rain and wind, times
/// `_volumeScale` (the menu keeps it quieter); levels glide over `_fadeSeconds`, so a
/// weather change is heard coming. The layers play in the effects group.
class AmbiencePlayer : public engine::Behaviour {
 public:
  struct Layer {
    engine::Ref<engine::AudioSource> source;
    /// Level per city template (the stored city index / 3); missing cities count 0.
    std::vector<float> cityLevels;
    /// Added per unit of the preset's `_ambienceRain` and `_ambienceWind`.
    float rainShare = 0.0f;
    float windShare = 0.0f;
  };

  // Set on the scene object.
  std::vector<Layer> _layers;
  float _volumeScale = 1.0f;
  float _fadeSeconds = 1.5f;

  /// What layer `index` is heading for now.
  float TargetLevel(size_t index) const;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
};
