#pragma once
#include <optional>

#include "game/core/WeaponSettings.h"

/// Where the game controller finds the default strengths of the weapons: the weapon
/// menu's templates, and the live particle beam for its own record. `Game::_menu` points
/// at the behaviour that implements it. Nothing (the default) means there is no template,
/// and the record is left as it is.
class WeaponDefaults {
 public:
  virtual ~WeaponDefaults() = default;
  virtual std::optional<BlackHoleSettings> DefaultBlackHoleSettings() const { return {}; }
  virtual std::optional<NukeSettings> DefaultNukeSettings() const { return {}; }
  virtual std::optional<BombSettings> DefaultBombSettings() const { return {}; }
  virtual std::optional<ParticleBeamSettings> DefaultParticleBeamSettings() const { return {}; }
  virtual std::optional<ClusterBombSettings> DefaultClusterBombSettings() const { return {}; }
  virtual std::optional<HurricaneSettings> DefaultHurricaneSettings() const { return {}; }
  virtual std::optional<FireworkSettings> DefaultFireworkSettings() const { return {}; }
  virtual std::optional<UFOSettings> DefaultUFOSettings() const { return {}; }
  virtual std::optional<C4Settings> DefaultC4Settings() const { return {}; }
  virtual std::optional<VolcanoSettings> DefaultVolcanoSettings() const { return {}; }
  virtual std::optional<MeteorSettings> DefaultMeteorSettings() const { return {}; }
  virtual std::optional<EarthquakeSettings> DefaultEarthquakeSettings() const { return {}; }
  virtual std::optional<AntimatterExplosionSettings> DefaultAntimatterExplosionSettings() const { return {}; }
};
