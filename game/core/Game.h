#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/GameSettings.h"
#include "game/core/WeaponSettings.h"

class WeaponDefaults;

/// The controller of the play scene: exactly one per play scene, reached through
/// `Instance`. It loads the settings records before the first frame, fills in the weapons'
/// defaults, chooses the terrain and gravity of the city, restarts the level with another
/// city, switches input, and counts towards the tourist, untouchable and crisis-averted
/// achievements.
class Game : public engine::Behaviour {
 public:
  // Set on the scene object.
  /// The pointer-input controller; this class only switches it on and off.
  engine::Ref<engine::Behaviour> _inputProcess;
  /// The camera controller; this class only switches it on and off.
  engine::Ref<engine::Behaviour> _cameraDrag;
  /// One template per city; city index i plays `_cities[i / 3]`. The template names are
  /// the visited-city keys of the store.
  std::vector<engine::Ref<engine::GameObject>> _cities;
  /// The terrain modifier: a behaviour that implements TerrainGenerator.
  engine::Ref<engine::Behaviour> terrain;
  /// The weapon menu: a behaviour that implements WeaponDefaults.
  engine::Ref<engine::Behaviour> _menu;

  /// The loaded records; every new Game loads them again before its first frame.
  static inline ::GameSettings GameSettings;
  static inline ::WeaponSettings WeaponSettings;
  /// The single instance; null when no play scene runs.
  static inline engine::Ref<Game> Instance;
  /// Identifier of the online leaderboard of destroyed cities (the online service's configuration).
  static inline std::string CitiesDestroyedLeaderboard = "leaderboard_cities_destroyed";
  /// Hooks the city controller installs to share its current city index; until then the
  /// index stored under "City" serves.
  static inline std::function<int()> GetCurrentCity;
  static inline std::function<void(int)> SetCurrentCity;

  /// The steerable flying saucer is out and has not crashed.
  bool ControllableUFOIsAlive = false;
  bool UsedOnlyControllableUFO = true;
  /// Launches of the steerable flying saucer in this level.
  int TimesUsedControllableUFO = 0;
  int SAMSitesDestroyed = 0;
  /// A bomb fired in the 2D view has not detonated yet.
  bool BombFired = false;
  /// The SAM sites of the current city: behaviours that implement SAMSiteMarker.
  std::vector<engine::Ref<engine::Behaviour>> samSitesInScene;
  int SAMSitesFound = 0;

  /// Lists every SAM site of the running scene anew; each site calls it before its first frame.
  void SetSAMList();
  /// Reports UNTOUCHABLE when every SAM site fell to the one steerable saucer, still flying.
  void CheckSAMStatus();
  /// Stores the option and saves the game settings at once.
  void SetCarExplosionCauseDamage(bool enable);
  /// -2 for city index 12, -4 for every other.
  void SetGravity();
  /// Switches the pointer input and the camera control on or off (either may be unset).
  void EnableInput(bool enable);
  /// Behind a fade to black: counts a destroyed city once, stores `index` under "City",
  /// reports CRISIS_AVERTED while a bomb falls, and reloads the play scene.
  void RestartLevel(int index);
  /// Shapes the terrain for the city index (TerrainVariantFor).
  void GenerateTerrain(int index);
  /// Reports THE_TOURIST once every city template's key is non-zero (or there are none).
  void ValidateCitiesVisited();

  /// Fills the weapon records in their fixed order: each missing one (or, for the records
  /// whose strength 0 means "never set", an empty one) becomes a fresh record from
  /// `defaults`. TsunamiSettings gets none. A null source, or no template, leaves a record as it is.
  static void FillWeaponDefaults(::WeaponSettings& settings, const WeaponDefaults* defaults);
  /// The city index being played.
  static int CurrentCityIndex();
  /// Gravity along y for a city index.
  static float GravityFor(int cityIndex);

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
