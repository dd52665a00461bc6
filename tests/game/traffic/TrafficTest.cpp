// The traffic of a road: the fill, the stream and its budget, the silence after three
// explosions, knocks and impacts, boats, planes and the fairground wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Templates.h"
#include "game/core/Game.h"
#include "game/core/Layers.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/traffic/Car.h"
#include "game/traffic/CarManager.h"
#include "game/traffic/PlaneVehicle.h"
#include "game/traffic/Wheel.h"
#include "tests/game/terrain/TerrainFixture.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;


/// A car template outside the world: a box on layer 18 with a body that does not fall.
Car& CarTemplate(const std::string& name = "TestCar", bool boat = false) {
  GameObject& go = engine::SceneManager::Templates().CreateObject(name);
  go.SetLayer(Layers::Car);
  // The height of 0.6 matters to the ground fill test, which expects a car's centre 0.3 above the
  // ground.
  go.AddComponent<engine::BoxCollider>().SetSize({1.6f, 0.6f, 0.8f});
  go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
  Car& car = go.AddComponent<Car>();
  // Set on the template, so that copies taken from the pool are boats from the start.
  car._boat = boat;
  return car;
}

// Shared ground for the road, car, plane and wheel tests. It adds road building and hand-made
// contacts to the weapon fixture, whose world, pool and boxes the tests use directly.
class TrafficTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    // A fixed seed makes the random choices of the traffic the same on each run.
    engine::Random::InitState(7);
    // The physics step equals the frame length most tests pass, so Frames(30, 0.02f) gives thirty
    // steps, while the 0.001 s frame of StartOnly is too short for one.
    engine::Time::SetFixedDeltaTime(0.02f);
  }

  /// An end of the road at x, facing along the road (+x from the left, -x from the right).
  engine::Transform& End(const std::string& name, float x, float yaw, float y = 0.0f) {
    GameObject& go = World().CreateObject(name);
    go.transform().SetPosition({x, y, 0.0f});
    go.transform().SetRotation(engine::Euler(0.0f, yaw, 0.0f));
    return go.transform();
  }
  // Builds a road 100 m long, from x -50 to 50, with a single car template. The fields are set
  // before a frame has run, so a test can still change the returned manager before its start step
  // reads them.
  CarManager& Road(int maxCars, bool fill) {
    GameObject& go = World().CreateObject("CarManager");
    auto& road = go.AddComponent<CarManager>();
    road._leftSpawnNode = &End("Left", -50.0f, 90.0f);
    road._rightSpawnNode = &End("Right", 50.0f, -90.0f);
    road._carObjects = {&CarTemplate()};
    road._maxCars = maxCars;
    road._randomSpawnAtStart = fill;
    return road;
  }
  std::vector<Car*> LiveCars() { return World().FindObjectsOfType<Car>(); }
  /// A frame too short for a physics step: start steps run, nothing moves.
  void StartOnly() { Frames(1, 0.001f); }
  /// A contact as the car would be told of it.
  static engine::Collision Knock(GameObject& other, float speed) {
    // Only the other object and the relative velocity are filled in. Tests hand this straight to
    // OnCollisionEnter, so the knock has exactly the speed asked for and no physics step is
    // needed.
    engine::Collision c;
    c.gameObject = &other;
    c.relativeVelocity = {speed, 0.0f, 0.0f};
    return c;
  }
};

// ---------------------------------------------------------------- the fill

struct FillCase {
  // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
  // letters, digits and underscores.
  const char* name;
  int maxCars;
  /// x of each car, and whether it faces as the left end (+x).
  std::vector<std::pair<float, bool>> cars;
};

class RoadFillTest : public TrafficTest, public ::testing::WithParamInterface<FillCase> {};

// Runs the start step alone and compares the whole set of cars with the table, so a missing car,
// an extra one or one facing the wrong way fails.
TEST_P(RoadFillTest, PlacesCarsEightApartFromBothEnds) {
  const FillCase& c = GetParam();
  CarManager& road = Road(c.maxCars, true);
  StartOnly();
  std::vector<std::pair<float, bool>> seen;
  for (Car* car : LiveCars()) {
    EXPECT_EQ(car->_manager.Get(), &road);
    EXPECT_FLOAT_EQ(car->_hp, 3.0f);
    // Rounding to whole metres lets the positions be compared exactly; the direction comes from
    // the sign of the car's forward x.
    seen.emplace_back(std::round(car->transform().Position().x), car->transform().Forward().x > 0.5f);
  }
  // Both lists are sorted because the order in which the search finds the cars is not part of what
  // is tested.
  std::sort(seen.begin(), seen.end());
  std::vector<std::pair<float, bool>> expected = c.cars;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(seen, expected);
}

// The right end's cars stand at 50 - 8k: 42, 34, 26, 18, 10. The left end's stand at -50 + 8k,
// from -42 on, except its last, which is expected at 50. Ten cars split five and five; of nine,
// the right end gets five and the left four.
INSTANTIATE_TEST_SUITE_P(
    Counts, RoadFillTest,
    ::testing::Values(FillCase{"Ten", 10,
                               {{-42, true}, {-34, true}, {-26, true}, {-18, true}, {50, true},
                                {42, false}, {34, false}, {26, false}, {18, false}, {10, false}}},
                      FillCase{"Nine", 9,
                               {{-42, true}, {-34, true}, {-26, true}, {50, true},
                                {42, false}, {34, false}, {26, false}, {18, false}, {10, false}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TrafficTest, TheGroundFillStandsEachCarOnTheGroundByHalfItsBox) {
  // Centred at y -1 and 2 high, so its top lies at y 0.
  Box("Ground", {0.0f, -1.0f, 0.0f}, Layers::Ground, false, {200.0f, 2.0f, 10.0f});
  CarManager& road = Road(2, true);
  road._raycastSpawn = true;
  StartOnly();
  ASSERT_EQ(LiveCars().size(), 2u);
  // Ground at 0 plus half of the box height 0.6 gives 0.3.
  for (Car* car : LiveCars()) EXPECT_NEAR(car->transform().Position().y, 0.3f, 1e-3f);
}

// ---------------------------------------------------------------- the stream

struct StreamCase {
  const char* name;
  bool stopSpawn;
  // Preloaded into the manager's count, so that a case can start after some explosions without
  // wrecking any cars.
  int carsDestroyed;
  int steps;
  int expectedCars;
};

class CarStreamTest : public TrafficTest, public ::testing::WithParamInterface<StreamCase> {};

// Counts the cars after a fixed number of steps, with the start fill switched off so that each one
// comes from the stream.
TEST_P(CarStreamTest, SendsACarPerWaitWithinItsBudget) {
  const StreamCase& c = GetParam();
  CarManager& road = Road(10, false);
  road._spawnMin = road._spawnMax = 0.01f;  // a car every step
  road.StopSpawn = c.stopSpawn;
  road.carDestroyed = c.carsDestroyed;
  Frames(c.steps, 0.02f);
  // _maxCars is 10 here, yet thirty steps give thirty cars: it does not limit the stream until
  // StopSpawn is set. From then on ten more may come, and the eleventh step sends none.
  EXPECT_EQ(static_cast<int>(LiveCars().size()), c.expectedCars);
  // The remaining budget is counted down in _maxCars itself, so it ends at 0 after the ten cars.
  // The braces keep the macro a single statement under the if.
  if (c.stopSpawn) { EXPECT_EQ(road._maxCars, 0); }
}

INSTANTIATE_TEST_SUITE_P(Budgets, CarStreamTest,
                         ::testing::Values(StreamCase{"Streaming", false, 0, 30, 30},
                                           StreamCase{"StopSpawnAllowsTenMore", true, 0, 30, 10},
                                           StreamCase{"TwoExplosionsStillStream", false, 2, 12, 12},
                                           StreamCase{"SilentAfterThreeExplosions", false, 3, 30, 0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TrafficTest, PlanesKeepComingAfterTheRoadFallsSilent) {
  CarManager& road = Road(10, false);
  // Three explosions from the start: the road is silent before the first car could come.
  road.carDestroyed = 3;
  // A bare object with no body or script, so a copy stays where it was spawned and its height can
  // be checked afterwards. The copies are recognised below by this name.
  GameObject& plane = engine::SceneManager::Templates().CreateObject("Plane");
  road._plane = &plane;
  road._leftAirSpawnNode = &End("AirLeft", -25.0f, 90.0f, 20.0f);
  road._rightAirSpawnNode = &End("AirRight", 25.0f, -90.0f, 20.0f);
  road._spawnAirMin = road._spawnAirMax = 0.1f;
  Frames(30, 0.02f);
  EXPECT_TRUE(LiveCars().empty());
  int planes = 0;
  for (const auto& object : World().Objects())
    if (object->name == "Plane") {
      ++planes;
      const float y = object->transform().Position().y;
      // The air nodes are at y 20, and a plane may be spawned up to one metre above its node.
      EXPECT_GE(y, 20.0f);
      EXPECT_LE(y, 21.0f);
    }
  // Thirty frames of 0.02 s make 0.6 s, and one plane every 0.1 s makes six.
  EXPECT_EQ(planes, 6);
}

// ---------------------------------------------------------------- knocks and impacts

struct KnockCase {
  const char* name;
  int otherLayer;
  float speed;
  bool exploded;
  // The hit points and the impacted flag are compared only for a car that survives; in an
  // exploding case their values are not read.
  float hp;
  bool impacted;
};

class KnockTest : public TrafficTest, public ::testing::WithParamInterface<KnockCase> {};

// Gives one knock to a fresh car with three hit points and checks whether it is wrecked, weakened
// or untouched, which depends on both the speed and the layer of the other object.
TEST_P(KnockTest, HardKnocksWreckTheCar) {
  const KnockCase& c = GetParam();
  Car* car = pool->NewObject(CarTemplate(), Vec3{0.0f}, engine::QuatIdentity);
  // No manager is passed, so the car has to cope without a road to report to.
  car->Spawn(nullptr);
  GameObject& other = Box("Other", {5.0f, 0.0f, 0.0f}, c.otherLayer);
  // The counter is static and may already hold wrecks from earlier tests, so only the difference
  // is checked.
  const int smashed = Orvane::Statistics::StatisticsController::CarsSmashed();
  car->OnCollisionEnter(Knock(other, c.speed));
  EXPECT_EQ(Orvane::Statistics::StatisticsController::CarsSmashed() - smashed, c.exploded ? 1 : 0);
  EXPECT_EQ(car->InPool(), c.exploded);
  if (!c.exploded) {
    EXPECT_FLOAT_EQ(car->_hp, c.hp);
    EXPECT_EQ(car->_carImpacted, c.impacted);
  }
}

// A piece at 6.5 wrecks the car at once, while at 3 it takes one of the three hit points and marks
// the car as impacted. The ground at 7 takes all three but neither wrecks nor marks it; at 3 it
// does nothing. An ignored layer has no effect even at 9.
INSTANTIATE_TEST_SUITE_P(
    Speeds, KnockTest,
    ::testing::Values(KnockCase{"PieceAt6_5Explodes", Layers::BuildingPiece, 6.5f, true, 0.0f, true},
                      KnockCase{"PieceAt3CostsAHitPoint", Layers::BuildingPiece, 3.0f, false, 2.0f, true},
                      KnockCase{"GroundAt7LeavesNoHitPoints", Layers::Ground, 7.0f, false, 0.0f, false},
                      KnockCase{"GroundAt3DoesNothing", Layers::Ground, 3.0f, false, 3.0f, false},
                      KnockCase{"IgnoredLayerDoesNothing", Layers::CarIgnored, 9.0f, false, 3.0f, false},
                      KnockCase{"SoftTouchDoesNothing", Layers::BuildingPiece, 0.5f, false, 3.0f, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TrafficTest, AfterAHardLandingTheNextKnockExplodesTheCar) {
  Car* car = pool->NewObject(CarTemplate(), Vec3{0.0f}, engine::QuatIdentity);
  car->Spawn(nullptr);
  GameObject& ground = Box("Ground", {0.0f, -2.0f, 0.0f}, Layers::Ground, false);
  GameObject& piece = Box("Piece", {3.0f, 0.0f, 0.0f}, Layers::BuildingPiece);
  // Leaves the car with 0 hit points but still in play, since a knock from the ground does not
  // explode it.
  car->OnCollisionEnter(Knock(ground, 7.0f));
  ASSERT_FALSE(car->InPool());
  // A speed of 1.5 is far below the 6.5 that wrecks a fresh car; it is enough here because no hit
  // points are left.
  car->OnCollisionEnter(Knock(piece, 1.5f));
  EXPECT_TRUE(car->InPool());
}

TEST_F(TrafficTest, NegativeDamageAddsHitPointsAndStopsTheCar) {
  Car* car = pool->NewObject(CarTemplate(), Vec3{0.0f}, engine::QuatIdentity);
  car->Spawn(nullptr);
  // Damage is subtracted, so -2 turns 3 hit points into 3 - (-2) = 5. The impact still counts as
  // one and ends the driving.
  car->Impact(-2.0f);
  EXPECT_FLOAT_EQ(car->_hp, 5.0f);
  EXPECT_TRUE(car->_carImpacted);
  EXPECT_FALSE(car->InPool());
  // An impacted car drives no more: its speed is left alone by the physics steps.
  car->_rb->SetVelocity(Vec3{0.0f});
  Frames(5, 0.02f);
  // The template has gravity off, so any speed gained over these five steps could only come from
  // the car's own driving.
  EXPECT_NEAR(glm::length(car->_rb->Velocity()), 0.0f, 1e-4f);
  // Takes exactly the five that are left: reaching zero is enough to explode.
  car->Impact(5.0f);
  EXPECT_TRUE(car->InPool());
}

TEST_F(TrafficTest, AWreckExplodesOnceHoweverOftenItIsKnocked) {
  Car& original = CarTemplate();
  // The delay keeps the wreck out of the pool, so the second and third impacts reach a car that
  // has already exploded. No frame runs in this test, so the delay cannot run out.
  original._delayRecycling = 1.0f;
  Car* car = pool->NewObject(original, Vec3{0.0f}, engine::QuatIdentity);
  car->Spawn(nullptr);
  const int smashed = Orvane::Statistics::StatisticsController::CarsSmashed();
  // Uses up all three hit points and explodes the car; the two impacts after it must not count
  // another wreck.
  car->Impact(3.0f);
  car->Impact(1.0f);
  car->Impact(1.0f);
  EXPECT_EQ(Orvane::Statistics::StatisticsController::CarsSmashed() - smashed, 1);
}

struct ExplosionCase {
  const char* name;
  bool boat;
};

class CarExplosionTest : public TrafficTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(CarExplosionTest, ABoatIsDeletedAndACarPooled) {
  const bool boat = GetParam().boat;
  CarManager& road = Road(0, false);
  Car* car = pool->NewObject(CarTemplate("TestCar", boat), Vec3{0.0f}, engine::QuatIdentity);
  car->Spawn(&road);
  // A Ref turns null once its object is deleted, whereas the plain pointer would be left dangling
  // for the boat.
  engine::Ref<Car> handle = car;
  car->Impact(10.0f);
  // Lets a pending deletion go through before the handle is tested.
  Frames(1);
  EXPECT_EQ(handle.Get() == nullptr, boat);
  // Ten copies are queued while none is out. The car returns and makes it ten again; the deleted
  // boat leaves nine.
  EXPECT_EQ(PoolManager::QueuedCount("TestCar"), boat ? 9u : 10u);
  // A boat's end does not count towards the three explosions that silence the road.
  EXPECT_EQ(road.carDestroyed, boat ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CarExplosionTest, ::testing::Values(ExplosionCase{"Boat", true}, ExplosionCase{"Car", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TrafficTest, ADrivingCarGoesBackToThePoolPastTheFarEnd) {
  CarManager& road = Road(0, false);
  Car* car = pool->NewObject(CarTemplate(), Vec3{49.5f, 0.0f, 0.0f}, engine::Euler(0.0f, 90.0f, 0.0f));
  car->Spawn(&road);
  Frames(10, 0.02f);  // 4 m/s: 0.8 m on, still short of 51
  EXPECT_FALSE(car->InPool());
  // Another 0.6 s at 4 m/s adds 2.4 m: from about 50.3 the car would reach 52.7, beyond the limit
  // of 51.
  Frames(30, 0.02f);
  EXPECT_TRUE(car->InPool());
  // Leaving at the far end is no explosion, so it must not bring the road closer to silence.
  EXPECT_EQ(road.carDestroyed, 0);
}

// ---------------------------------------------------------------- planes

GameObject& PlaneTemplate() {
  GameObject& plane = engine::SceneManager::Templates().CreateObject("Plane");
  auto& body = plane.AddComponent<engine::Rigidbody>();
  body.SetUseGravity(false);
  GameObject& hull = engine::SceneManager::Templates().CreateObject("Hull", &plane.transform());
  hull.AddComponent<engine::BoxCollider>().SetSize({1.0f, 0.5f, 2.0f});
  // The script sits on the hull beside the collider while the body is on the parent, so it has to
  // act on a body that is not on its own object.
  hull.AddComponent<PlaneVehicle>();
  return plane;
}

TEST_F(TrafficTest, APlaneFliesLevelUntilTouchedThenFalls) {
  // Gravity is on in the world; the plane stays level only because its own body ignores it until
  // the touch.
  engine::Physics::SetGravity({0.0f, -4.0f, 0.0f});
  GameObject& plane = World().Instantiate(PlaneTemplate(), Vec3{-20.0f, 20.0f, 0.0f}, engine::Euler(0.0f, 90.0f, 0.0f));
  Frames(30);
  EXPECT_NEAR(plane.transform().Position().y, 20.0f, 1e-3f);
  EXPECT_GT(plane.transform().Position().x, -20.0f + 2.0f);
  // A tower in its way.
  const float x = plane.transform().Position().x;
  // Placed from where the plane has got to. The tower's near face is at x + 2 and the nose of the
  // 2 m long hull at x + 1, which leaves a metre to fly before they meet.
  Box("Tower", {x + 2.5f, 20.0f, 0.0f}, 10, false, {1.0f, 4.0f, 4.0f});
  Frames(90);
  // More than a metre lost, which takes gravity to be back on as well as the hit.
  EXPECT_LT(plane.transform().Position().y, 19.0f);
  EXPECT_TRUE(plane.GetComponent<engine::Rigidbody>()->UseGravity());
}

TEST_F(TrafficTest, APlanePastTheEdgeIsDeleted) {
  // Held by a Ref because the plane is expected to be deleted during the frames below.
  engine::Ref<GameObject> plane = &World().Instantiate(PlaneTemplate(), Vec3{25.5f, 20.0f, 0.0f}, engine::Euler(0.0f, 90.0f, 0.0f));
  Frames(10);
  EXPECT_FALSE(plane.Get());
}

// ---------------------------------------------------------------- the wheel

class WheelTest : public TrafficTest {
 protected:
  /// A stand on the world, a wheel hinged to it by two braces, and a gondola template.
  Wheel& Build() {
    GameObject& root = World().CreateObject("FerrisWheel");
    GameObject& standObject = World().CreateObject("Stand", &root.transform());
    standObject.AddComponent<engine::BoxCollider>().SetSize({1.0f, 1.0f, 1.0f});
    auto& stand = standObject.AddComponent<engine::Rigidbody>();
    // A kinematic stand is not moved by the weight or the pull of the wheel hinged to it.
    stand.SetIsKinematic(true);
    GameObject& rim = World().CreateObject("Rim", &root.transform());
    rim.transform().SetPosition({0.0f, 5.0f, 0.0f});
    rim.AddComponent<engine::SphereCollider>().SetRadius(3.0f);
    auto& wheelBody = rim.AddComponent<engine::Rigidbody>();
    // Without drag the wheel loses no speed that way, so the test can ask for more than the
    // starting spin.
    wheelBody.SetAngularDrag(0.0f);
    auto& wheel = root.AddComponent<Wheel>();
    // One brace on each side of the rim, both turning about z, so the wheel can only spin in the
    // x-y plane.
    for (float z : {-0.5f, 0.5f}) {
      auto& brace = rim.AddComponent<engine::HingeJoint>();
      brace.SetAxis({0.0f, 0.0f, 1.0f});
      brace.SetAnchor({0.0f, 0.0f, z});
      brace.SetConnectedBody(&stand);
      wheel.braceJoints.emplace_back(&brace);
    }
    GameObject& pod = engine::SceneManager::Templates().CreateObject("Gondola");
    pod.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    pod.AddComponent<engine::Rigidbody>().SetMass(0.1f);
    // Left without a connected body: the wheel has to hang each copy on its own body, which the
    // test checks.
    pod.AddComponent<engine::HingeJoint>().SetAxis({0.0f, 0.0f, 1.0f});
    wheel.wheelObject = &wheelBody;
    wheel.podObject = &pod;
    wheel.spawnPos = {{0, 0, 0}, {3, 0, 0}, {-3, 0, 0}, {0, 3, 0}};
    return wheel;
  }
};

TEST_F(WheelTest, TurnsWithItsGondolasUntilABraceBreaks) {
  Wheel& wheel = Build();
  // The gondolas are made in the first frame, so they can be counted only after it.
  Frames(1);
  int gondolas = 0;
  for (engine::Transform* child : wheel.transform().Children())
    if (child->gameObject().name == "Gondola") {
      ++gondolas;
      EXPECT_EQ(child->gameObject().GetComponent<engine::HingeJoint>()->ConnectedBody(), wheel.wheelObject.Get());
    }
  // Four places are listed in spawnPos, one of them at the origin, and three gondolas are
  // expected.
  EXPECT_EQ(gondolas, 3);
  Frames(240);
  const float turning = wheel.wheelObject->AngularVelocity().z;
  EXPECT_GT(turning, 0.2f);
  // The torque keeps it going: it turns faster than it started.
  EXPECT_GT(turning, Wheel::Spin);

  // Removed at once, not at the end of a frame, so BracesHold can be asked on the next line.
  World().DestroyImmediate(*wheel.braceJoints[0].Get());
  EXPECT_FALSE(wheel.BracesHold());
  // Without drag the wheel would keep turning even with no torque on it. The drag makes the
  // difference show: with nothing driving it, the speed must fall below half.
  wheel.wheelObject->SetAngularDrag(1.0f);
  const float before = wheel.wheelObject->AngularVelocity().z;
  Frames(180);
  EXPECT_LT(wheel.wheelObject->AngularVelocity().z, before * 0.5f);
}

// ---------------------------------------------------------------- boats

class BoatTest : public TerrainTest {};

struct BoatCase {
  const char* name;
  float startAbove;  // metres above the water line
};

class BoatFloatTest : public BoatTest, public ::testing::WithParamInterface<BoatCase> {};

// Drops one boat from above the water and lets another rise from below; both must come to rest at
// the same depth, whatever the start.
TEST_P(BoatFloatTest, SettlesAtTheWaterLine) {
  engine::Physics::SetGravity({0.0f, -4.0f, 0.0f});
  TerrainDeform& ground = ScaledGround(0.5f);  // water up to 13.8 over the whole strip
  (void)ground;
  Frames(1);
  GameObject& go = World().CreateObject("Boat");
  go.SetLayer(Layers::Car);
  go.transform().SetPosition({0.0f, Level + GetParam().startAbove, 0.0f});
  go.AddComponent<engine::BoxCollider>().SetSize({2.0f, 0.5f, 1.0f});
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(3.0f);
  body.SetDrag(2.0f);
  body.SetAngularDrag(2.0f);
  Car& boat = go.AddComponent<Car>();
  // Set before the next frame, because the start step in that frame is where the boat finds its
  // water.
  boat._boat = true;
  boat._boatFloaters = {{-0.8f, 0, -0.4f}, {0.8f, 0, -0.4f}, {-0.8f, 0, 0.4f}, {0.8f, 0, 0.4f}};
  Frames(1);
  ASSERT_TRUE(boat.water.Get());
  // Taken before the boat settles, as the line its final height is measured from.
  const float waterLine = boat.water->GetWaterHeight(go.transform().Position());
  // Long enough for the drag of 2 to damp the bobbing. The weight is 3 × 4 = 12, so each of the
  // four floaters carries 3; at 15 per metre that takes a depth of 0.2.
  Frames(60 * 8);
  // Four floaters carry its weight: 4 × 15 × depth = 3 × 4.
  EXPECT_NEAR(go.transform().Position().y, waterLine - 3.0f * 4.0f / 60.0f, 0.05f);
  EXPECT_LT(glm::length(body.Velocity()), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Drops, BoatFloatTest,
                         ::testing::Values(BoatCase{"FromAbove", 2.0f}, BoatCase{"FromBelow", -1.5f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace

namespace {

// ---------------------------------------------------------------- the "Car blasts" setting

struct CarBlastCase {
  const char* name;
  bool causeDamage;
  bool neighbourPushed;
};

class CarBlastsSettingTest : public TrafficTest, public ::testing::WithParamInterface<CarBlastCase> {
 protected:
  void TearDown() override {
    // The settings are shared by all tests in the program, so the blasts are switched off again
    // even after a failed test.
    Game::GameSettings.CarExplosionCauseDamage = false;
    TrafficTest::TearDown();
  }
};

TEST_P(CarBlastsSettingTest, AnExplodingCarBlastsItsSurroundingsOnlyWithTheSettingOn) {
  const CarBlastCase& c = GetParam();
  Game::GameSettings.CarExplosionCauseDamage = c.causeDamage;
  Car& original = CarTemplate();
  original._explosionForce = 200.0f;
  original._blastRadius = 3.0f;
  // With no radius in which things are removed, the crate survives and its speed can be read.
  original._disintegrateRadius = 0.0f;
  Car* car = pool->NewObject(original, Vec3{0.0f}, engine::QuatIdentity);
  car->Spawn(nullptr);
  // At 1.5 m the crate is well inside the blast radius of 3.
  GameObject& crate = Box("Crate", {1.5f, 0.0f, 0.0f}, 0);
  car->Impact(10.0f);
  Frames(1, 0.02f);
  const float pushed = glm::length(crate.GetComponent<engine::Rigidbody>()->Velocity());
  // Falling for one 0.02 s step gives only about 0.2 m/s even at 9.81 m/s², so a speed above 0.5
  // needs the push of the blast.
  EXPECT_EQ(pushed > 0.5f, c.neighbourPushed) << pushed;
}

INSTANTIATE_TEST_SUITE_P(Setting, CarBlastsSettingTest,
                         ::testing::Values(CarBlastCase{"Off", false, false}, CarBlastCase{"On", true, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace

namespace {

// ---------------------------------------------------------------- statistics and achievements

TEST_F(TrafficTest, SmashedCarsCountAndUnlockTheCarAchievement) {
  CreateControllers();
  Achievement& smash = Find(AchievementType::CAR_SMASH);
  ASSERT_FALSE(smash.IsUnlocked());
  // Starts two short of the goal, so that the second wreck reaches it exactly: with a goal of 50
  // the count goes 48, 49, 50.
  StatisticsController::SetCarsSmashed(smash.completionCount - 2);
  Car& original = CarTemplate();
  for (int i = 0; i < 2; ++i) {
    // Checked before each wreck, so unlocking one car too early fails as well.
    EXPECT_FALSE(smash.IsUnlocked()) << i;
    // Three metres apart, so the second car does not appear inside the first.
    Car* car = pool->NewObject(original, Vec3{static_cast<float>(i) * 3.0f, 0.0f, 0.0f}, engine::QuatIdentity);
    car->Spawn(nullptr);
    // Three is a fresh car's full hit points, so a single impact wrecks it.
    car->Impact(3.0f);
  }
  EXPECT_EQ(StatisticsController::CarsSmashed(), smash.completionCount);
  EXPECT_TRUE(smash.IsUnlocked());
}

}  // namespace
