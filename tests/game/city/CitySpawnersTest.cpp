// City generation: storeys, street blocks, billboards, the black screen, the scatters and
// the choice of city template. Draws are replayed from the same seed to pin their order.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/city/BillboardSpawner.h"
#include "game/city/BuildingToSpawn.h"
#include "game/city/CityBlock.h"
#include "game/city/CityBlockSpawner.h"
#include "game/city/CityIndex.h"
#include "game/city/CitySpawner.h"
#include "game/city/RandomPlacement.h"
#include "game/city/SetColour.h"
#include "game/city/VezazIduvSpawner.h"
#include "game/core/DisableOnStart.h"
#include "game/core/Game.h"
#include "game/core/Layers.h"
#include "game/ui/UIFadeInBlackScreenController.h"
#include "tests/game/city/CityFixture.h"

namespace {

using engine::Vec3;

// Checks how a city is generated: what the spawners draw, how many things they place and where.
// Several cases share one pattern: seed the generator, make the expected draws by hand, seed it
// again, run the real spawner and compare. Templates live in the Templates store, which clearing
// the world does not empty, so one template can serve many rows and TearDown destroys them. A
// spawner's members must be set before the code that reads them runs, which the cases arrange with
// an inactive object, a later frame or a direct call.
class CitySpawnersTest : public CityTest {
 protected:
  void TearDown() override {
    for (engine::GameObject* t : _templates) engine::SceneManager::Templates().DestroyImmediate(*t);
    CityTest::TearDown();
  }
  engine::Scene& Store() { return engine::SceneManager::Templates(); }
  // Lists a template for TearDown and hands it back, so creation can be wrapped in one expression.
  // Only roots belong here: a child goes with its root and would otherwise be destroyed a second
  // time.
  engine::GameObject& Keep(engine::GameObject& t) {
    _templates.push_back(&t);
    return t;
  }

  /// A storey template as the city's: plain root, block, next-storey point 3 up, and a
  /// pre-broken copy hidden before the first frame.
  engine::GameObject& StoreyTemplate(const std::string& name, engine::GameObject* roof) {
    engine::GameObject& root = Keep(Store().CreateObject(name));
    engine::GameObject& block = Store().CreateObject("Block", &root.transform());
    block.SetLayer(Layers::BuildingBlock);
    block.AddComponent<engine::BoxCollider>().SetSize({4.0f, 3.0f, 4.0f});
    block.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    engine::GameObject& next = Store().CreateObject("NextSection", &block.transform());
    next.transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    engine::GameObject& shattered = Store().CreateObject("Shattered", &block.transform());
    shattered.AddComponent<DisableOnStart>();
    auto& bb = block.AddComponent<BuildingBlock>();
    bb._shatteredBlock = &shattered;
    bb._nextSection = &next.transform();
    bb._roofTemplate = roof;
    return root;
  }
  // The members are set after AddComponent, which is early enough because stacking starts with a
  // later frame. The queue count, in contrast, goes up as soon as the component is added.
  // maxStories is exclusive, but equal bounds give that very number.
  BuildingSpawner& Spawner(engine::GameObject& storey, int minStories, int maxStories, const Vec3& at = Vec3{0.0f}) {
    engine::GameObject& go = World().CreateObject("BuildingSpawner");
    go.transform().SetPosition(at);
    auto& s = go.AddComponent<BuildingSpawner>();
    s._buildings = {&storey};
    s._minStories = minStories;
    s._maxStories = maxStories;
    return s;
  }
  // Leaves out empty slots and objects already marked for destruction. The order is that of the
  // world's object list, which the storey test reads as bottom to top.
  std::vector<engine::GameObject*> Named(const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (auto& o : World().Objects())
      if (o && o->name == name && !o->IsDestroying()) out.push_back(o.get());
    return out;
  }

 private:
  std::vector<engine::GameObject*> _templates;
};

TEST_F(CitySpawnersTest, StoreyCountAndYawFollowTheDrawsAndEveryStoreyAndTheRoofShareTheYaw) {
  engine::GameObject& roof = Keep(Store().CreateObject("Roof"));
  engine::GameObject& storey = StoreyTemplate("Storey", &roof);
  // {3, 3} and {0, 0} are empty ranges: the first gives 3 storeys, the second draws 0 and still
  // has to stack one.
  struct Case {
    int minStories, maxStories;
  } cases[] = {{1, 3}, {3, 3}, {0, 0}, {2, 6}, {1, 1}};
  for (const Case& c : cases) {
    for (std::uint32_t seed = 0; seed < 6; ++seed) {
      SCOPED_TRACE(testing::Message() << "[" << c.minStories << ", " << c.maxStories << ") seed " << seed);
      World().Clear(false);
      BuildingSpawner::_spawnBuildingsQueued = 0;
      // Replays the spawner's draws in its order: one in [0, 1), which has a single outcome but
      // still moves the generator on, then the storey count, then one of four yaw steps. A draw
      // added, dropped or moved in the spawner shifts the later ones and fails here.
      engine::Random::InitState(seed);
      (void)engine::Random::Range(0, 1);
      const int drawn = engine::Random::Range(c.minStories, c.maxStories);
      const float yaw = 15.0f * static_cast<float>(engine::Random::Range(0, 4));
      const int expected = std::max(1, drawn);

      engine::Random::InitState(seed);
      BuildingSpawner& spawner = Spawner(storey, c.minStories, c.maxStories, {3.0f, 14.2f, 0.0f});
      // Stacking is spread over frames; two more than the number of storeys must be enough to
      // finish, roof included.
      Frames(expected + 2);
      const auto storeys = Named("Storey");
      ASSERT_EQ(static_cast<int>(storeys.size()), expected);
      EXPECT_FALSE(BuildingSpawner::HasSpawnBuildingsQueued());
      for (size_t i = 0; i < storeys.size(); ++i) {
        // From a base of 14.2 the third storey stands at 14.2 + 3 * 2 = 20.2.
        EXPECT_NEAR(storeys[i]->transform().Position().y, 14.2f + 3.0f * static_cast<float>(i), 1e-3f);
        // World rotations are compared because the storeys are nested: a yaw of 15 applied again
        // at each level would read 30 on the second.
        EXPECT_LT(engine::Angle(storeys[i]->transform().Rotation(), engine::Euler(0.0f, yaw, 0.0f)), 0.01f);
        // Each storey hangs under the one below; each block knows the block above.
        if (i > 0) {
          EXPECT_EQ(storeys[i]->transform().Parent(), &storeys[i - 1]->transform());
        }
        // The upper storeys are descendants too, so this relies on the search reaching the
        // storey's own block first.
        auto* block = storeys[i]->GetComponentInChildren<BuildingBlock>();
        if (i + 1 < storeys.size()) {
          EXPECT_EQ(block->_aboveBlock.Get(), storeys[i + 1]->GetComponentInChildren<BuildingBlock>());
        }
        EXPECT_EQ(block->_shatteredBlock->transform().Parent(), &spawner.transform()) << "the copy outlives its storey";
      }
      const auto roofs = Named("Roof");
      ASSERT_EQ(roofs.size(), 1u);
      EXPECT_NEAR(roofs[0]->transform().Position().y, 14.2f + 3.0f * static_cast<float>(expected), 1e-3f);
      EXPECT_LT(engine::Angle(roofs[0]->transform().Rotation(), engine::Euler(0.0f, yaw, 0.0f)), 0.01f);
      EXPECT_TRUE(yaw == 0.0f || yaw == 15.0f || yaw == 30.0f || yaw == 45.0f);
    }
  }
}

TEST_F(CitySpawnersTest, NoRoofWhenTheSpawnerSaysSo) {
  engine::GameObject& roof = Keep(Store().CreateObject("Roof"));
  BuildingSpawner& spawner = Spawner(StoreyTemplate("Storey", &roof), 2, 2);
  // The template does have a roof, so this flag alone keeps it off. It is set before the first
  // frame, while nothing is stacked yet.
  spawner._noRoof = true;
  Frames(5);
  EXPECT_EQ(Named("Storey").size(), 2u);
  EXPECT_TRUE(Named("Roof").empty());
}

TEST_F(CitySpawnersTest, TheBlackScreenLiftsOnlyWhenTheLastOfTwoBuildingsIsFinished) {
  engine::GameObject& root = World().CreateObject("BlackScreen");
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Canvas>();
  engine::GameObject& screen = World().CreateObject("FadeScreen", &root.transform());
  screen.AddComponent<engine::RectTransform>().Stretch();
  auto& image = screen.AddComponent<engine::Image>();
  image.color = engine::Color::Black();
  root.AddComponent<UIFadeInBlackScreenController>()._fadeScreen = &image;

  engine::GameObject& storey = StoreyTemplate("Storey", nullptr);
  // One storey against four, so the buildings finish in different frames and there is a stretch
  // with exactly one of them still queued.
  Spawner(storey, 1, 1);
  Spawner(storey, 4, 4, {10.0f, 0.0f, 0.0f});
  EXPECT_EQ(BuildingSpawner::_spawnBuildingsQueued, 2) << "both are counted before either stacks";
  int frames = 0;
  bool firstFinished = false;
  // The cap of 20 frames turns a count that never reaches 0 into a failed assertion below instead
  // of an endless loop.
  while (BuildingSpawner::HasSpawnBuildingsQueued() && frames < 20) {
    Frames(1);
    ++frames;
    if (BuildingSpawner::_spawnBuildingsQueued == 1) firstFinished = true;
    // Asked again after the frame, because the fade may begin in the very frame that empties the
    // queue.
    if (BuildingSpawner::HasSpawnBuildingsQueued()) {
      EXPECT_EQ(image.color.a, 1.0f) << "frame " << frames;
    }
  }
  EXPECT_TRUE(firstFinished);
  ASSERT_FALSE(BuildingSpawner::HasSpawnBuildingsQueued());
  Frames(3);
  EXPECT_LT(image.color.a, 1.0f) << "the fade has begun";
}

TEST_F(CitySpawnersTest, ABuildingTornDownBeforeItIsFinishedStillCountsItselfDown) {
  BuildingSpawner& spawner = Spawner(StoreyTemplate("Storey", nullptr), 5, 5);
  Frames(1);
  ASSERT_EQ(BuildingSpawner::_spawnBuildingsQueued, 1);
  // The count is static and outlives the spawner, so an unfinished spawner has to give back its
  // share when it goes.
  World().Destroy(spawner.gameObject());
  Frames(1);
  EXPECT_EQ(BuildingSpawner::_spawnBuildingsQueued, 0) << "a reload must not stay black";
}

TEST_F(CitySpawnersTest, StreetBlocksAreTwentyFiveSevenApartWhateverTheTemplates) {
  for (int templates : {1, 3}) {
    SCOPED_TRACE(testing::Message() << templates << " templates");
    World().Clear(false);
    std::vector<engine::GameObject*> nodes;
    for (int i = 0; i < templates; ++i) {
      engine::GameObject& n = Keep(Store().CreateObject("Node" + std::to_string(i)));
      n.AddComponent<CityBlock>();
      nodes.push_back(&n);
    }
    const std::uint32_t seed = 42u + static_cast<std::uint32_t>(templates);
    engine::Random::InitState(seed);
    std::vector<std::pair<int, int>> draws;
    for (int cell = 0; cell < 25; ++cell) {
      // Each cell takes the quarter turn first and the template second. The second draw is made
      // with a single template as well.
      const int r = engine::Random::Range(0, 4);
      draws.push_back({r, engine::Random::Range(0, templates)});
    }
    engine::GameObject& go = World().CreateObject("CityBlockSpawner");
    // Kept inactive until the nodes and the position are set, because the layout is made on
    // activation and reads both.
    go.SetActive(false);
    go.transform().SetPosition({-10.0f, 14.2f, 30.0f});
    auto& spawner = go.AddComponent<CityBlockSpawner>();
    for (auto* n : nodes) spawner._nodes.emplace_back(n);
    engine::Random::InitState(seed);
    go.SetActive(true);  // the spawner lays out its blocks when it is created
    ASSERT_EQ(go.transform().ChildCount(), 25);
    for (int cell = 0; cell < 25; ++cell) {
      const engine::Transform& child = go.transform().GetChild(cell);
      // Cells run along +x first and then towards -z. Cell 7 has a = 2 and b = 1, so it stands at
      // x = -10 + 14 = 4 and z = 30 - 7 = 23.
      const int a = cell % 5, b = cell / 5;
      EXPECT_NEAR(glm::distance(child.Position(), Vec3{-10.0f + 7.0f * a, 14.2f, 30.0f - 7.0f * b}), 0.0f, 1e-4f);
      EXPECT_LT(engine::Angle(child.Rotation(), engine::Euler(0.0f, 90.0f * static_cast<float>(draws[cell].first), 0.0f)), 0.01f);
      EXPECT_EQ(child.gameObject().name, "Node" + std::to_string(draws[cell].second));
    }
  }
}

TEST_F(CitySpawnersTest, ABillboardGoesUpOnADrawOfFiveToNine) {
  std::vector<engine::GameObject*> boards;
  for (int i = 0; i < 2; ++i) boards.push_back(&Keep(Store().CreateObject("Board" + std::to_string(i))));
  std::set<int> seen;
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    World().Clear(false);
    engine::Random::InitState(seed);
    // The draw is 1 to 9, so five of nine outcomes put up a board. The board's index is a second
    // draw, made only in that case.
    const int draw = engine::Random::Range(1, 10);
    const int index = draw >= 5 ? engine::Random::Range(0, 2) : -1;
    seen.insert(draw >= 5 ? 1 : 0);
    engine::Random::InitState(seed);
    engine::GameObject& go = World().CreateObject("BillboardSpawner");
    go.transform().SetPosition({1.0f, 20.0f, 0.0f});
    auto& spawner = go.AddComponent<BillboardSpawner>();
    spawner._billboards = {boards[0], boards[1]};
    Frames(1);
    SCOPED_TRACE(testing::Message() << "seed " << seed << " draw " << draw);
    if (index < 0) {
      EXPECT_EQ(go.transform().ChildCount(), 0);
    } else {
      ASSERT_EQ(go.transform().ChildCount(), 1);
      EXPECT_EQ(go.transform().GetChild(0).gameObject().name, "Board" + std::to_string(index));
      EXPECT_NEAR(glm::distance(go.transform().GetChild(0).Position(), Vec3{1.0f, 20.0f, 0.0f}), 0.0f, 1e-5f);
    }
  }
  EXPECT_EQ(seen.size(), 2u) << "the seeds cover both outcomes";
}

TEST_F(CitySpawnersTest, AFullScatterAreaStopsAfterTenThousandOverlappingDraws) {
  engine::GameObject& wall = World().CreateObject("Block");
  wall.SetLayer(Layers::BuildingBlock);
  // The block covers the whole scatter area, so each attempt overlaps it and is turned down.
  wall.AddComponent<engine::BoxCollider>().SetSize({100.0f, 100.0f, 100.0f});
  engine::GameObject& hut = Keep(Store().CreateObject("Hut"));
  engine::Random::InitState(7);
  // One attempt takes a draw in [0, 1) and two offsets, so 10,000 attempts use 30,000 draws.
  for (int i = 0; i < 10000; ++i) {
    (void)engine::Random::Range(0, 1);
    (void)engine::Random::Range(-5.0f, 5.0f);
    (void)engine::Random::Range(-5.0f, 5.0f);
  }
  // The value that follows marks where the generator should stand. One draw more or less in the
  // spawner would give a different one.
  const std::uint32_t next = engine::Random::NextUInt();
  engine::GameObject& go = World().CreateObject("VezazIduvSpawner");
  go.SetActive(false);  // set up first; the test runs the scatter itself
  auto& spawner = go.AddComponent<VezazIduvSpawner>();
  spawner._buildingsToSpawn = {&hut};
  spawner._numberToSpawn = 5;
  spawner._spawnRange = {5.0f, 0.0f, 5.0f};
  engine::Random::InitState(7);
  spawner.SpawnBuildings();
  EXPECT_EQ(spawner._limitChecker, 10000);
  EXPECT_EQ(spawner._numberToSpawn, 5) << "nothing placed";
  EXPECT_TRUE(Named("Hut").empty());
  EXPECT_EQ(engine::Random::NextUInt(), next) << "three draws per attempt, no more";
}

TEST_F(CitySpawnersTest, TheScatterPlacesItsNumberWhereThereIsRoom) {
  engine::GameObject& hut = Keep(Store().CreateObject("Hut"));
  engine::GameObject& go = World().CreateObject("VezazIduvSpawner");
  // Farther from the origin than the range reaches, so spots measured from here, at x = 40 to 60,
  // would fail the checks below.
  go.transform().SetPosition({50.0f, 14.2f, 50.0f});
  go.SetActive(false);
  auto& spawner = go.AddComponent<VezazIduvSpawner>();
  spawner._buildingsToSpawn = {&hut};
  spawner._numberToSpawn = 6;
  spawner._spawnRange = {10.0f, 0.0f, 2.0f};
  spawner.SpawnBuildings();
  const auto huts = Named("Hut");
  ASSERT_EQ(huts.size(), 6u);
  for (auto* h : huts) {
    // Measured from the world origin at the spawner's height, not from the spawner.
    EXPECT_LE(std::fabs(h->transform().Position().x), 10.0f);
    EXPECT_LE(std::fabs(h->transform().Position().z), 2.0f);
    EXPECT_FLOAT_EQ(h->transform().Position().y, 14.2f);
  }
}

TEST_F(CitySpawnersTest, TypeDrivenScatterSeesTheBuildingsItPlaced) {
  engine::GameObject& lot = Keep(Store().CreateObject("Lot"));
  auto& foot = lot.AddComponent<engine::BoxCollider>();
  foot.SetIsTrigger(true);
  foot.SetCenter({0.0f, 0.6f, 0.0f});
  foot.SetSize({6.0f, 1.2f, 1.0f});
  // Half the footprint in x and z: the box is 6 by 1.
  lot.AddComponent<BuildingToSpawn>()._dimensions = {3.0f, 0.5f};
  engine::GameObject& go = World().CreateObject("CitySpawner");
  auto& spawner = go.AddComponent<CitySpawner>();
  spawner._cityTypes.push_back({{lot.GetComponent<BuildingToSpawn>()}});
  engine::Random::InitState(3);
  // Run by hand once the types are set. The lots are placed within this one call with no frame
  // between them, so each overlap check has to find triggers added a moment before.
  spawner.Awake();
  const auto lots = Named("Lot");
  // With only four rows allowed below, five or more lots put at least two in one row, so the
  // spacing check has a pair to compare.
  ASSERT_GT(lots.size(), 4u);
  EXPECT_EQ(static_cast<int>(lots.size()), spawner.PlacedCount());
  for (size_t i = 0; i < lots.size(); ++i) {
    const Vec3 p = lots[i]->transform().Position();
    EXPECT_FLOAT_EQ(p.y, 14.21f);
    EXPECT_TRUE(p.z == -2.0f || p.z == -1.0f || p.z == 0.0f || p.z == 1.0f);
    for (size_t k = 0; k < i; ++k) {
      const Vec3 q = lots[k]->transform().Position();
      // Rows are 1 apart and lots 1 deep, so only lots in the same row can overlap; there, two
      // half widths of 3 make 6.
      if (p.z == q.z) {
        EXPECT_GE(std::fabs(p.x - q.x), 6.0f - 1e-3f) << "two lots overlap";
      }
    }
  }
}

TEST_F(CitySpawnersTest, ThreeConsecutiveIndicesShareOneCityTemplate) {
  engine::GameObject& a = Keep(Store().CreateObject("CityA"));
  engine::GameObject& b = Keep(Store().CreateObject("CityB"));
  // Off the origin, so the check for index 0 can tell that the copy keeps its template's position.
  a.transform().SetPosition({0.0f, 1.0f, 2.0f});
  // The template is index / 3, rounded down: 0 to 2 give the first, 3 and 5 the second.
  struct Case {
    int index;
    const char* city;
  } cases[] = {{0, "CityA"}, {1, "CityA"}, {2, "CityA"}, {3, "CityB"}, {5, "CityB"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    World().Clear(false);
    auto& game = World().CreateObject("Game").AddComponent<Game>();
    game._cities = {&a, &b};
    auto& controller = World().CreateObject("CityController").AddComponent<CityController>();
    CityController::_currentCity = c.index;
    controller.SetCity(&World(), 0);
    ASSERT_TRUE(controller._city);
    EXPECT_EQ(controller._city->name, c.city);
    EXPECT_EQ(engine::KeyValueStore::GetInt(c.city, 0), 1) << "the visited mark";
    if (c.index == 0) {
      EXPECT_NEAR(glm::distance(controller._city->transform().Position(), Vec3{0.0f, 1.0f, 2.0f}), 0.0f, 1e-5f);
    }
    controller.SetCity(&World(), 0);
    EXPECT_EQ(Named(c.city).size(), 1u) << "the city is built once";
  }
}

TEST_F(CitySpawnersTest, TheStoredCityIsReadBeforeTheFirstFrame) {
  engine::GameObject& a = Keep(Store().CreateObject("CityA"));
  engine::GameObject& b = Keep(Store().CreateObject("CityB"));
  engine::KeyValueStore::SetInt("City", 4);
  auto& game = World().CreateObject("Game").AddComponent<Game>();
  game._cities = {&a, &b};
  auto& controller = World().CreateObject("CityController").AddComponent<CityController>();
  // Start is called directly, so the city has to exist without a single frame.
  controller.Start();
  EXPECT_EQ(CityController::_currentCity, 4);
  ASSERT_TRUE(controller._city);
  EXPECT_EQ(controller._city->name, "CityB");
  EXPECT_EQ(Game::CurrentCityIndex(), 4);
}

TEST_F(CitySpawnersTest, AStoredCityIndexOutOfRangeFallsBackToCityZero) {
  // An index out of range built no city at all, in this launch and every later one.
  struct Case {
    // Eight cities with three indices each make 0 to 23 valid; 24 is the first too high and -1 the
    // first too low.
    int stored;
    int played;
  } cases[] = {{5, 5}, {23, 23}, {24, 0}, {999999, 0}, {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    World().Clear(false);
    engine::GameObject& a = Keep(Store().CreateObject("CityA"));
    // Emptied for each row, or a message from an earlier fallback would count for this one.
    engine::Log::ClearCaptured();
    engine::KeyValueStore::SetInt("City", c.stored);
    auto& game = World().CreateObject("Game").AddComponent<Game>();
    game._cities = std::vector<engine::Ref<engine::GameObject>>(8, &a);
    auto& controller = World().CreateObject("CityController").AddComponent<CityController>();
    controller.Start();
    EXPECT_EQ(CityController::_currentCity, c.played);
    EXPECT_TRUE(controller._city) << "a city is built";
    EXPECT_EQ(engine::Log::Contains("playing city 0"), c.stored != c.played);
    // Where it is stored, too: a restart with a bad index stores city 0.
    EXPECT_EQ(CityIndex::Store(c.stored), c.played);
    // The default of -5 is no index that can be played, so a key that was not written shows up.
    EXPECT_EQ(engine::KeyValueStore::GetInt("City", -5), c.played);
  }
}

TEST_F(CitySpawnersTest, SetColourTintsItsOwnMaterialWithTheDrawnColour) {
  engine::GameObject& go = World().CreateObject("Awning");
  auto& r = go.AddComponent<engine::MeshRenderer>();
  auto shared = std::make_shared<engine::Material>("Lit");
  r.SetSharedMaterial(shared);
  // Red, green and blue already differ in g and b alone, (0, 0), (1, 0) and (0, 1), so the checks
  // below can leave out r.
  const std::vector<engine::Color> colours{engine::Color(1, 0, 0), engine::Color(0, 1, 0), engine::Color(0, 0, 1)};
  engine::Random::InitState(11);
  const int index = engine::Random::Range(0, 3);
  auto& set = go.AddComponent<SetColour>();
  set.colours = colours;
  engine::Random::InitState(11);
  set.Awake();
  EXPECT_EQ(r.GetMaterial().GetColor("_Colour").g, colours[static_cast<size_t>(index)].g);
  EXPECT_EQ(r.GetMaterial().GetColor("_Colour").b, colours[static_cast<size_t>(index)].b);
  EXPECT_FALSE(shared->HasOwnValue("_Colour")) << "the shared material is left alone";
}

TEST_F(CitySpawnersTest, RowLayoutStaysInsideThePlacersBox) {
  engine::GameObject& house = Keep(Store().CreateObject("House"));
  house.AddComponent<engine::MeshRenderer>().mesh = MeshOf(3);
  house.GetComponent<engine::MeshRenderer>()->mesh->vertices = {{-1, 0, -1}, {1, 2, 1}, {1, 0, -1}};
  engine::GameObject& go = World().CreateObject("Placer");
  go.transform().SetPosition({0.0f, 14.2f, 0.0f});
  go.AddComponent<engine::BoxCollider>().SetSize({30.0f, 1.0f, 12.0f});
  auto& placer = go.AddComponent<RandomPlacement>();
  placer._buildingConfigs = {{&house, 1.0f, engine::Color(1, 0, 0), engine::Color(0, 0, 1)}};
  Frames(1);
  EXPECT_TRUE(Named("House").empty()) << "the placer does nothing by itself";
  engine::Random::InitState(5);
  placer.PlaceRandomBuildings();
  const auto houses = Named("House");
  ASSERT_FALSE(houses.empty());
  for (auto* h : houses) {
    const Vec3 p = h->transform().Position();
    // The box is 30 by 1 by 12 around y = 14.2, hence 15 and 6 to either side and a bottom at 14.2
    // - 0.5 = 13.7. The house's origin is checked, not its walls.
    EXPECT_GE(p.x, -15.0f);
    EXPECT_LT(p.x, 15.0f + 1e-3f);
    EXPECT_GE(p.z, -6.0f);
    EXPECT_LT(p.z, 6.0f);
    EXPECT_FLOAT_EQ(p.y, 13.7f) << "on the bottom of the box";
  }
}

}  // namespace
