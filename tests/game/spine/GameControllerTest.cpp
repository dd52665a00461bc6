// The play scene's controller: defaults, terrain and gravity, the SAM-site challenge,
// the restart and the cities visited.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/FrameworkControllers.h"
#include "engine/base/RunStats.h"
#include "engine/physics/Physics.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/SAMSiteMarker.h"
#include "game/core/SaveGameData.h"
#include "game/core/TerrainGenerator.h"
#include "game/core/TerrainVariant.h"
#include "game/core/WeaponController.h"
#include "game/core/WeaponDefaults.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

using engine::KeyValueStore;

/// Stands in for the weapon menu: every template has strengths of its own, and each
/// question is written down.
class TemplateMenu final : public engine::Behaviour, public WeaponDefaults {
 public:
  // Mutable because the questions come through const methods, yet each one must be recorded.
  mutable std::vector<std::string> asked;

  // The numbers differ from one template to the next, so a record filled from the wrong one fails
  // its comparison. There is no answer for the tsunami.
  std::optional<BlackHoleSettings> DefaultBlackHoleSettings() const override { return Ask("BlackHole", BlackHoleSettings{1, 2, 3}); }
  std::optional<NukeSettings> DefaultNukeSettings() const override { return Ask("Nuke", NukeSettings{40, 50, 60}); }
  std::optional<BombSettings> DefaultBombSettings() const override { return Ask("Bomb", BombSettings{4, 5, 6}); }
  std::optional<ParticleBeamSettings> DefaultParticleBeamSettings() const override { return Ask("ParticleBeam", ParticleBeamSettings{7, 8, 0.5f}); }
  std::optional<ClusterBombSettings> DefaultClusterBombSettings() const override { return Ask("Clusterbomb", ClusterBombSettings{9}); }
  std::optional<HurricaneSettings> DefaultHurricaneSettings() const override { return Ask("Hurricane", HurricaneSettings{10}); }
  std::optional<FireworkSettings> DefaultFireworkSettings() const override { return Ask("Firework", FireworkSettings{11, 12}); }
  std::optional<UFOSettings> DefaultUFOSettings() const override { return Ask("UFO", UFOSettings{13, 14}); }
  std::optional<C4Settings> DefaultC4Settings() const override { return Ask("C4", C4Settings{15, 16}); }
  std::optional<VolcanoSettings> DefaultVolcanoSettings() const override { return Ask("Volcano", VolcanoSettings{17}); }
  std::optional<MeteorSettings> DefaultMeteorSettings() const override { return Ask("Meteor", MeteorSettings{18, 19}); }
  std::optional<EarthquakeSettings> DefaultEarthquakeSettings() const override { return Ask("EarthQuake", EarthquakeSettings{20, 21}); }
  std::optional<AntimatterExplosionSettings> DefaultAntimatterExplosionSettings() const override {
    return Ask("AntimatterExplosion", AntimatterExplosionSettings{22, 23, 24});
  }

 private:
  // Notes the name before handing the record back, so the list keeps the order of the questions.
  // The result always holds a value.
  template <class R>
  std::optional<R> Ask(const char* name, R record) const {
    asked.push_back(name);
    return record;
  }
};

// Takes the place of the real terrain and keeps the arguments of each call, so the choice of
// variant can be checked without building any ground.
class RecordingTerrain final : public engine::Behaviour, public TerrainGenerator {
 public:
  std::vector<TerrainVariant> generated;
  void GenerateTerrain(bool bridge, int matIndex, bool coast) override { generated.push_back({bridge, matIndex, coast}); }
};

// Carries no behaviour: a site only has to be found in the scene and counted, and the tests report
// its destruction themselves.
class FakeSAMSite final : public engine::Behaviour, public SAMSiteMarker {};

class GameControllerTest : public SpineTest {
 protected:
  // Leaves the menu and the terrain unset. A test that needs the menu must set it before the first
  // frame, when the records are loaded and filled.
  Game& MakeGame() { return World().CreateObject("Game").AddComponent<Game>(); }
};

TEST_F(GameControllerTest, FirstRunFillsEveryRecordButTsunamiInOrder) {
  Game& game = MakeGame();
  auto& menu = World().CreateObject("Menu").AddComponent<TemplateMenu>();
  game._menu = &menu;
  Frames(1);

  const std::vector<std::string> order = {"BlackHole", "Nuke",    "Bomb",    "ParticleBeam", "Clusterbomb",
                                          "Hurricane", "Firework", "UFO",    "C4",           "Volcano",
                                          "Meteor",    "EarthQuake", "AntimatterExplosion"};
  // Compares the whole list, so a record asked for twice, left out or asked for out of turn fails
  // here.
  EXPECT_EQ(menu.asked, order);
  const WeaponSettings& s = Game::WeaponSettings;
  EXPECT_EQ(s.NukeSettings, (NukeSettings{40, 50, 60}));
  EXPECT_EQ(s.AntimatterExplosionSettings, (AntimatterExplosionSettings{22, 23, 24}));
  EXPECT_EQ(s.EarthquakeSettings, (EarthquakeSettings{20, 21}));
  EXPECT_FALSE(s.TsunamiSettings.has_value());
  EXPECT_FALSE(Game::GameSettings.CarExplosionCauseDamage);
  EXPECT_EQ(advertising->requests, std::vector<std::string>{"StartDelayedInterstitial"});
  EXPECT_FALSE(KeyValueStore::HasKey("WeaponData")) << "filled defaults stay in memory";
}

TEST_F(GameControllerTest, StoredRecordsAreKeptUnlessTheirStrengthIsZero) {
  WeaponSettings stored;
  stored.BlackHoleSettings = BlackHoleSettings{0, 0, 0};  // all zero, yet set: kept
  // The record is replaced as a whole: the stored 99s go too, giving {40, 50, 60} and not {40, 99,
  // 99}.
  stored.NukeSettings = NukeSettings{0, 99, 99};          // no force: replaced
  stored.BombSettings = BombSettings{5, 6, 7};
  stored.HurricaneSettings = HurricaneSettings{0};
  // A stored zero is kept here, while the hurricane's zero becomes 10, so one rule for every
  // record would fail one of the two checks.
  stored.VolcanoSettings = VolcanoSettings{0};
  SaveGameData::SaveWeaponSettings(stored);

  Game& game = MakeGame();
  auto& menu = World().CreateObject("Menu").AddComponent<TemplateMenu>();
  game._menu = &menu;
  Frames(1);
  const WeaponSettings& s = Game::WeaponSettings;
  EXPECT_EQ(s.BlackHoleSettings, (BlackHoleSettings{0, 0, 0}));
  EXPECT_EQ(s.NukeSettings, (NukeSettings{40, 50, 60}));
  EXPECT_EQ(s.BombSettings, (BombSettings{5, 6, 7}));
  EXPECT_EQ(s.HurricaneSettings, (HurricaneSettings{10}));
  EXPECT_EQ(s.VolcanoSettings, (VolcanoSettings{0}));
}

TEST_F(GameControllerTest, WithoutAMenuTheLoadedRecordsStandAsTheyAre) {
  WeaponSettings stored;
  stored.NukeSettings = NukeSettings{0, 1, 2};
  SaveGameData::SaveWeaponSettings(stored);
  // With no menu there is nobody to ask, so even a nuke without force keeps its {0, 1, 2}.
  MakeGame();
  Frames(1);
  EXPECT_EQ(Game::WeaponSettings.NukeSettings, (NukeSettings{0, 1, 2}));
  EXPECT_EQ(Game::WeaponSettings.BombSettings, (BombSettings{0, 0, 0})) << "saved missing, loaded as zeros";
}

TEST_F(GameControllerTest, TerrainAndGravityFollowTheCityIndex) {
  // The rows test the edges of each range: 0 to 2, 3 to 5, 6 to 8, 9 to 11, 12 to 14 and 21 to 23.
  // Cities 15, 20 and 24 get the plain variant, and 12 alone has the weaker gravity of -2.
  struct Case {
    int city;
    TerrainVariant terrain;
    float gravity;
  } cases[] = {
      {0, {false, 0, false}, -4}, {2, {false, 0, false}, -4},  {3, {false, 2, false}, -4},  {5, {false, 2, false}, -4},
      {6, {true, 0, false}, -4},  {8, {true, 0, false}, -4},   {9, {false, 0, false}, -4},  {11, {false, 0, false}, -4},
      {12, {false, 1, false}, -2}, {13, {false, 1, false}, -4}, {14, {false, 1, false}, -4}, {15, {false, 0, false}, -4},
      {20, {false, 0, false}, -4}, {21, {false, 3, true}, -4},  {23, {false, 3, true}, -4},  {24, {false, 0, false}, -4},
  };
  Game& game = MakeGame();
  auto& terrain = World().CreateObject("Terrain").AddComponent<RecordingTerrain>();
  game.terrain = &terrain;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.city);
    // Cleared for each city, so a size of 1 means that this call generated the terrain exactly
    // once.
    terrain.generated.clear();
    game.GenerateTerrain(c.city);
    ASSERT_EQ(terrain.generated.size(), 1u);
    EXPECT_EQ(terrain.generated[0], c.terrain);
    // GenerateTerrain takes the city as an argument, but SetGravity reads the stored one, so it
    // must be written first.
    KeyValueStore::SetInt("City", c.city);
    game.SetGravity();
    EXPECT_EQ(engine::Physics::Gravity(), engine::Vec3(0, c.gravity, 0));
  }
}

TEST_F(GameControllerTest, UntouchableNeedsOneLaunchStillFlyingAndEverySiteDown) {
  struct Case {
    const char* what;
    int launches;
    bool crashed;
    int destroyed;
    bool unlocked;
  } cases[] = {
      {"one launch, all sites", 1, false, 2, true},
      {"two launches", 2, false, 2, false},
      {"crashed", 1, true, 2, false},
      {"a site left", 1, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Unlocked achievements and stored keys would carry over into the next case, so the world, the
    // store, the achievement list and the controllers are all set up afresh.
    World().Clear(false);
    KeyValueStore::DeleteAll();
    AchievementsController::SetAchievementList(BuildAchievements());
    CreateControllers();
    Game& game = MakeGame();
    for (int i = 0; i < 2; ++i) {
      World().CreateObject("SAMSite").AddComponent<FakeSAMSite>();
      // Called after each new site, as if every site reported itself. The total must be 2; adding
      // a full count on each call would give 1 + 2 = 3.
      game.SetSAMList();
    }
    ASSERT_EQ(game.SAMSitesFound, 2);
    for (int i = 0; i < c.launches; ++i) {
      game.ControllableUFOIsAlive = true;
      ++game.TimesUsedControllableUFO;
    }
    // The crash comes before the sites fall, so the UFO is already lost at every status check.
    if (c.crashed) game.ControllableUFOIsAlive = false;
    for (int i = 0; i < c.destroyed; ++i) {
      ++game.SAMSitesDestroyed;
      // Checked after each loss, so with two sites the first check must not unlock anything yet.
      game.CheckSAMStatus();
    }
    EXPECT_EQ(Find(AchievementType::UNTOUCHABLE).Unlocked(), c.unlocked);
  }
}

TEST_F(GameControllerTest, TouristNeedsEveryCityVisited) {
  struct Case {
    // An empty list unlocks the achievement, since no city in it is left unvisited.
    std::vector<int> visited;  // one entry per city template
    bool unlocked;
  } cases[] = {{{}, true}, {{1, 1, 1}, true}, {{1, 0, 1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.visited.size() << " cities");
    World().Clear(false);
    KeyValueStore::DeleteAll();
    AchievementsController::SetAchievementList(BuildAchievements());
    CreateControllers();
    Game& game = MakeGame();
    for (size_t i = 0; i < c.visited.size(); ++i) {
      engine::GameObject& city = World().CreateObject("City" + std::to_string(i));
      game._cities.emplace_back(&city);
      // The key is the city object's own name, and an unvisited city has no key at all, not a key
      // holding 0.
      if (c.visited[i]) KeyValueStore::SetInt(city.name, 1);
    }
    game.ValidateCitiesVisited();
    EXPECT_EQ(Find(AchievementType::THE_TOURIST).Unlocked(), c.unlocked);
  }
}

// Unlike the tourist, an empty weapon list never completes the weaponsmith: a play scene
// without its list would unlock it on the first shot.
TEST_F(GameControllerTest, WeaponsmithNeedsEveryListedWeaponUsed) {
  struct Case {
    std::vector<int> used;  // one entry per weapon of the list
    bool unlocked;
  } cases[] = {{{}, false}, {{1}, true}, {{1, 1, 1}, true}, {{1, 0, 1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.used.size() << " weapons");
    World().Clear(false);
    KeyValueStore::DeleteAll();
    AchievementsController::SetAchievementList(BuildAchievements());
    CreateControllers();
    auto& weapons = World().CreateObject("WeaponController").AddComponent<WeaponController>();
    for (size_t i = 0; i < c.used.size(); ++i) {
      engine::GameObject& weapon = World().CreateObject("Weapon" + std::to_string(i));
      weapons.weaponsList.emplace_back(&weapon);
      // Use is stored under the weapon object's name, as visits are for cities, so the names in
      // one list must differ.
      if (c.used[i]) KeyValueStore::SetInt(weapon.name, 1);
    }
    weapons.ValidateWeaponsUsed();
    EXPECT_EQ(Find(AchievementType::WEAPONSMITH).Unlocked(), c.unlocked);
  }
}

TEST_F(GameControllerTest, EnableInputSwitchesWhatIsSet) {
  Game& game = MakeGame();
  // Any behaviour will do as the input here, because only its enabled flag is switched.
  auto& input = World().CreateObject("Input").AddComponent<RecordingTerrain>();
  game._inputProcess = &input;
  game.EnableInput(false);  // no camera controller: tolerated
  EXPECT_FALSE(input.Enabled());
  game.EnableInput(true);
  EXPECT_TRUE(input.Enabled());
}

/// A registered play scene, so that a restart really reloads it.
class RestartTest : public GameControllerTest {
 protected:
  static constexpr const char* SceneName = "SpineRestartScene";
  void SetUp() override {
    GameControllerTest::SetUp();
    // The builder runs on every load of this name, so each restart makes a new Game and passes
    // through the same start as the first load.
    engine::SceneManager::Register(SceneName, [](engine::Scene& scene) {
      EnsureFrameworkControllers(scene);
      scene.CreateObject("Game").AddComponent<Game>();
    });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(SceneName));
    Frames(60);  // the first scene lifts the black screen
  }
  /// Restarts with `city` and runs until the scene has been built again.
  Game& Restart(int city) {
    // Counts how often the play scene has started; comparing it with this reading shows whether
    // the scene was rebuilt and not merely kept.
    const double builds = engine::RunStats::Get("play_scene_starts");
    Game::Instance->RestartLevel(city);
    // One frame short of the 50 that a 1 s fade takes at a fixed step of 0.02 s. The 3 frames that
    // follow cover the end of the fade and the load.
    Frames(49);
    EXPECT_EQ(engine::RunStats::Get("play_scene_starts"), builds) << "nothing happens before the screen is black";
    Frames(3);
    EXPECT_EQ(engine::RunStats::Get("play_scene_starts"), builds + 1) << "the play scene was built again";
    // Read again after the reload, because the Game that took the restart belonged to the old
    // scene.
    return *Game::Instance;
  }
};

TEST_F(RestartTest, StoresTheCityAndReportsABombStillFalling) {
  struct Case {
    bool bombFired;
    bool crisisAverted;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bombFired);
    // From the second case on, this is the Game built by the restart before, so the flag must be
    // set on the current instance each time.
    Game::Instance->BombFired = c.bombFired;
    Game& fresh = Restart(7);
    EXPECT_EQ(KeyValueStore::GetInt("City", -1), 7);
    EXPECT_EQ(Find(AchievementType::CRISIS_AVERTED).Unlocked(), c.crisisAverted);
    EXPECT_FALSE(fresh.BombFired) << "a new level starts with no bomb on its way";
  }
}

TEST_F(RestartTest, ADestroyedCityCountsOnceHoweverMuchFell) {
  SignIn();
  // This pointer is used again after each restart, so the test relies on the statistics controller
  // outliving the reload of the scene.
  auto* stats = Orvane::Statistics::StatisticsController::instance();
  ASSERT_NE(stats, nullptr);
  // The flag only says that something fell: 25 blocks set it 25 times, and the restart still adds
  // a single city.
  for (int block = 0; block < 25; ++block) stats->CityBuildingCollapsed = true;
  Restart(3);
  EXPECT_EQ(StatisticsController::CitiesDestroyed(), 1);
  EXPECT_FALSE(stats->CityBuildingCollapsed);
  ASSERT_EQ(service->reportedScores.size(), 1u);
  EXPECT_EQ(service->reportedScores[0], (std::pair<std::string, std::int64_t>{Game::CitiesDestroyedLeaderboard, 1}));

  // The restart before cleared the flag, so this one must neither raise the count nor send a
  // second score.
  Restart(3);  // nothing fell this time
  EXPECT_EQ(StatisticsController::CitiesDestroyed(), 1);
  EXPECT_EQ(service->reportedScores.size(), 1u);
}

}  // namespace
