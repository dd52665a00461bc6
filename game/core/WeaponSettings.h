#pragma once
#include <optional>

#include "game/core/AntimatterExplosionSettings.h"
#include "game/core/BlackHoleSettings.h"
#include "game/core/BombSettings.h"
#include "game/core/C4Settings.h"
#include "game/core/ClusterBombSettings.h"
#include "game/core/EarthquakeSettings.h"
#include "game/core/FireworkSettings.h"
#include "game/core/HurricaneSettings.h"
#include "game/core/MeteorSettings.h"
#include "game/core/NukeSettings.h"
#include "game/core/ParticleBeamSettings.h"
#include "game/core/TsunamiSettings.h"
#include "game/core/UFOSettings.h"
#include "game/core/VolcanoSettings.h"

/// The tuned strengths of the weapons, saved as "WeaponData". A member is missing until
/// its weapon's defaults or a save fill it; the members are named after their records,
/// hence the qualified type names.
struct WeaponSettings {
  std::optional<::BlackHoleSettings> BlackHoleSettings;
  std::optional<::NukeSettings> NukeSettings;
  std::optional<::BombSettings> BombSettings;
  std::optional<::ParticleBeamSettings> ParticleBeamSettings;
  std::optional<::ClusterBombSettings> ClusterBombSettings;
  std::optional<::HurricaneSettings> HurricaneSettings;
  std::optional<::FireworkSettings> FireworkSettings;
  std::optional<::UFOSettings> UFOSettings;
  std::optional<::C4Settings> C4Settings;
  std::optional<::VolcanoSettings> VolcanoSettings;
  std::optional<::TsunamiSettings> TsunamiSettings;
  std::optional<::MeteorSettings> MeteorSettings;
  std::optional<::EarthquakeSettings> EarthquakeSettings;
  std::optional<::AntimatterExplosionSettings> AntimatterExplosionSettings;

  bool operator==(const WeaponSettings&) const = default;
};
