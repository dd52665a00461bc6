/*
 * Holds the state of one play scene and carries the player to the next. Awake publishes the
 * instance and clears the level's counters; Start loads the saved records into static members and
 * completes the weapon records from the menu's templates. RestartLevel writes the chosen city to
 * the store and reloads the scene behind a fade, so what must outlast the level goes through the
 * store or static members, while the counters begin again.
 */
#include "game/core/Game.h"

#include "engine/base/RunStats.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/city/CityIndex.h"
#include "game/core/Advertising.h"
#include "game/core/SAMSiteMarker.h"
#include "game/core/SaveGameData.h"
#include "game/core/ScreenFade.h"
#include "game/core/TerrainGenerator.h"
#include "game/core/TerrainVariant.h"
#include "game/core/WeaponDefaults.h"
#include "game/framework/Achievements/AchievementsController.h"
#include "game/framework/Cloud/CloudController.h"
#include "game/framework/Statistics/StatisticsController.h"

namespace {

using Orvane::Achievements::AchievementsController;
using Orvane::Achievements::AchievementType;

void Report(AchievementType type) {
  if (AchievementsController* c = AchievementsController::controller()) c->FindAndUnlockAchievement(1, type);
}

/// Replaces the record when `needed` says so and the source has a template for it.
template <class Record, class Source>
void Fill(std::optional<Record>& record, bool needed, Source fromTemplate) {
  // A record that is not needed returns before its template is asked for, so saved strengths
  // survive.
  if (!needed) return;
  if (std::optional<Record> fresh = fromTemplate()) record = *fresh;
}

template <class Record>
bool MissingOrNoForce(const std::optional<Record>& r) {
  // The presence test comes first because the force can be read only from a record that exists.
  return !r || r->ExplosionForce == 0.0f;
}

}  // namespace

void Game::FillWeaponDefaults(::WeaponSettings& s, const WeaponDefaults* d) {
  if (!d) return;
  // One record after the other: each test looks at what is held at that moment.
  Fill(s.BlackHoleSettings, !s.BlackHoleSettings, [&] { return d->DefaultBlackHoleSettings(); });
  // Replacement is whole: a saved record with ExplosionForce 0 also loses its other saved values
  // to the template's.
  Fill(s.NukeSettings, MissingOrNoForce(s.NukeSettings), [&] { return d->DefaultNukeSettings(); });
  Fill(s.BombSettings, MissingOrNoForce(s.BombSettings), [&] { return d->DefaultBombSettings(); });
  Fill(s.ParticleBeamSettings, !s.ParticleBeamSettings, [&] { return d->DefaultParticleBeamSettings(); });
  // Only absence counts here, so a saved record with BombsToSpawn 0 is kept.
  Fill(s.ClusterBombSettings, !s.ClusterBombSettings, [&] { return d->DefaultClusterBombSettings(); });
  Fill(s.HurricaneSettings, !s.HurricaneSettings || s.HurricaneSettings->Force == 0.0f,
       [&] { return d->DefaultHurricaneSettings(); });
  Fill(s.FireworkSettings, MissingOrNoForce(s.FireworkSettings), [&] { return d->DefaultFireworkSettings(); });
  Fill(s.UFOSettings, MissingOrNoForce(s.UFOSettings), [&] { return d->DefaultUFOSettings(); });
  Fill(s.C4Settings, MissingOrNoForce(s.C4Settings), [&] { return d->DefaultC4Settings(); });
  Fill(s.VolcanoSettings, !s.VolcanoSettings, [&] { return d->DefaultVolcanoSettings(); });
  Fill(s.MeteorSettings, MissingOrNoForce(s.MeteorSettings), [&] { return d->DefaultMeteorSettings(); });
  Fill(s.EarthquakeSettings, !s.EarthquakeSettings, [&] { return d->DefaultEarthquakeSettings(); });
  Fill(s.AntimatterExplosionSettings, MissingOrNoForce(s.AntimatterExplosionSettings),
       [&] { return d->DefaultAntimatterExplosionSettings(); });
}

int Game::CurrentCityIndex() {
  // An installed hook takes precedence over the stored index.
  if (GetCurrentCity) return GetCurrentCity();
  return CityIndex::Stored();
}

float Game::GravityFor(int cityIndex) { return cityIndex == 12 ? -2.0f : -4.0f; }

void Game::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_inputProcess", _inputProcess);
  v("_cameraDrag", _cameraDrag);
  v("_cities", _cities);
  v("terrain", terrain);
  v("_menu", _menu);
  v("ControllableUFOIsAlive", ControllableUFOIsAlive);
  v("UsedOnlyControllableUFO", UsedOnlyControllableUFO);
  v("TimesUsedControllableUFO", TimesUsedControllableUFO);
  v("SAMSitesDestroyed", SAMSitesDestroyed);
  v("BombFired", BombFired);
  v("samSitesInScene", samSitesInScene);
  v("SAMSitesFound", SAMSitesFound);
}

void Game::Awake() {
  Instance = this;
  UsedOnlyControllableUFO = true;
  TimesUsedControllableUFO = 0;
  SAMSitesDestroyed = 0;
  ControllableUFOIsAlive = false;
  BombFired = false;
  samSitesInScene.clear();
  SAMSitesFound = 0;
}

void Game::Start() {
  GameSettings = SaveGameData::LoadGameSettings();
  WeaponSettings = SaveGameData::LoadWeaponSettings();
  // The records must be loaded first, since filling looks for gaps in them. The cast gives null
  // when the menu is unset or no WeaponDefaults, and the records then stay as loaded.
  FillWeaponDefaults(WeaponSettings, dynamic_cast<const WeaponDefaults*>(_menu.Get()));
  Advertising::Active().StartDelayedInterstitial();

  engine::RunStats::Add("play_scene_starts", 1.0);
  engine::RunStats::Set("car_explosion_cause_damage", GameSettings.CarExplosionCauseDamage ? 1.0 : 0.0);
}

void Game::OnDestroy() {
  // If another Game has taken over Instance in the meantime, its reference must stay.
  if (Instance == this) Instance.Reset();
}

void Game::SetSAMList() {
  // The list is rebuilt, not extended, because several sites call this: with three sites, three
  // calls still end at 3, not 9.
  samSitesInScene.clear();
  SAMSitesFound = 0;
  for (SAMSiteMarker* site : engine::FindObjectsOfType<SAMSiteMarker>())
    if (auto* b = dynamic_cast<engine::Behaviour*>(site)) samSitesInScene.emplace_back(b);
  // Counts the listed behaviours, so CheckSAMStatus compares against exactly the sites held in
  // samSitesInScene.
  SAMSitesFound = static_cast<int>(samSitesInScene.size());
}

void Game::CheckSAMStatus() {
  // SAMSitesDestroyed has to be raised before this call: with 3 sites found, the test passes at 3
  // and fails at 2. A second launch of the saucer rules the achievement out for the level.
  if (ControllableUFOIsAlive && UsedOnlyControllableUFO && TimesUsedControllableUFO == 1 &&
      SAMSitesDestroyed == SAMSitesFound)
    Report(AchievementType::UNTOUCHABLE);
}

void Game::SetCarExplosionCauseDamage(bool enable) {
  GameSettings.CarExplosionCauseDamage = enable;
  SaveGameData::SaveGameSettings(GameSettings);
  engine::RunStats::Set("car_explosion_cause_damage", enable ? 1.0 : 0.0);
}

void Game::SetGravity() { engine::Physics::SetGravity({0.0f, GravityFor(CurrentCityIndex()), 0.0f}); }

void Game::EnableInput(bool enable) {
  if (_inputProcess) _inputProcess->SetEnabled(enable);
  if (_cameraDrag) _cameraDrag->SetEnabled(enable);
}

void Game::RestartLevel(int index) {
  // The callback holds a Ref instead of a bare this, because the fade can outlast the object.
  engine::Ref<Game> self(this);
  ScreenFade::ToBlack([self, index] {
    // The restart belongs to this play scene; once it is gone there is nothing to restart.
    if (!self) return;
    using Orvane::Statistics::StatisticsController;
    if (StatisticsController* stats = StatisticsController::instance(); stats && stats->CityBuildingCollapsed) {
      // With 4 cities stored, 5 is both saved and sent to the leaderboard; without a cloud
      // controller the stored count still rises.
      const int count = StatisticsController::CitiesDestroyed() + 1;
      StatisticsController::SetCitiesDestroyed(count);
      if (auto* cloud = Orvane::Cloud::CloudController::controller()) cloud->AddToLeaderboard(CitiesDestroyedLeaderboard, count);
      // Cleared once counted, so the same collapse cannot add a second city.
      stats->CityBuildingCollapsed = false;
    }
    // The city is stored before the scene loads, because CurrentCityIndex falls back on the store
    // when no hook is installed. The hook receives the index that Store returns.
    const int city = CityIndex::Store(index);
    if (SetCurrentCity) SetCurrentCity(city);
    engine::KeyValueStore::Save();
    // Read before the reload, since the next scene's Game starts with BombFired false.
    if (self->BombFired) Report(AchievementType::CRISIS_AVERTED);
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
  });
}

void Game::GenerateTerrain(int index) {
  const TerrainVariant v = TerrainVariantFor(index);
  // A terrain that is unset or does not implement TerrainGenerator is left as it is.
  if (auto* generator = dynamic_cast<TerrainGenerator*>(terrain.Get())) generator->GenerateTerrain(v.bridge, v.matIndex, v.coast);
}

void Game::ValidateCitiesVisited() {
  bool allVisited = true;
  // Every entry is read, none skipped.
  for (const auto& city : _cities) {
    // An unset template counts as unvisited, so a single empty entry in _cities withholds the
    // achievement.
    const int visited = city ? engine::KeyValueStore::GetInt(city->name, 0) : 0;
    if (visited == 0) allVisited = false;
  }
  if (allVisited) Report(AchievementType::THE_TOURIST);
}
