/*
 * Drops and throws bodies at a ground and checks what the contact notifications say, who hears
 * them and which pairs make none. Most tests build the scene, attach a listener behaviour, run
 * fixed steps and then read what the listener kept. The numbers in a notification are checked
 * against velocities taken around the step or set at the start. Further on, handlers change the
 * world from inside a notification, and the set of events a behaviour type handles is checked by
 * itself and on cloned objects.
 */
#include <cmath>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

using namespace engine;

namespace {

/// Notes its body's velocity before each physics step, and after the step of the first contact.
class ImpactProbe : public ContactLog {
 public:
  // Set by the test right after the component is added and before the first step, since
  // FixedUpdate reads through it.
  Rigidbody* body = nullptr;
  Vec3 before{0.0f};
  Vec3 after{0.0f};
  void FixedUpdate() override {
    // Overwritten before each step until a contact has been counted, so it ends up as the velocity
    // just before the step that made the contact.
    if (enters == 0) before = body->Velocity();
  }
  void OnCollisionEnter(const Collision& c) override {
    // Has to come before the base call: that one counts the enter, after which this test would
    // fail and `after` would stay 0.
    if (enters == 0) after = body->Velocity();
    ContactLog::OnCollisionEnter(c);
  }
};

struct ImpulseCase {
  float mass;
  float height;
};

class ImpulseTest : public PhysicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(ImpulseTest, FirstContactImpulseIsTheMomentumTheSolverRemoved) {
  const ImpulseCase c = GetParam();
  Ground();
  Rigidbody& body = BoxBody("Falling", {0, c.height, 0}, c.mass);
  auto& probe = body.gameObject().AddComponent<ImpactProbe>();
  probe.body = &body;
  // One step at a time, stopping at the first contact, so both velocities and the impulse belong
  // to the same step. The limit of 200 ends the loop if nothing is hit.
  for (int i = 0; i < 200 && probe.enters == 0; ++i) Steps(1);
  ASSERT_EQ(probe.enters, 1);
  // The step adds gravity's share before the solver; the rest of the change is the contact's.
  const float beforeSolver = probe.before.y + Physics::Gravity().y * 0.02f;
  // Impulse is mass times change of velocity. With gravity at -9.81, a 2.5 kg body that enters the
  // step at -5 m/s is at about -5.196 before the solver; brought to rest, it took 2.5 * 5.196 =
  // 12.99.
  const float expected = c.mass * (probe.after.y - beforeSolver);
  // The tolerances below are 2% of this value, so it must be a real impact and not close to zero.
  ASSERT_GT(expected, 0.5f * c.mass);
  EXPECT_NEAR(probe.firstEnter.impulse.y, expected, 0.02f * expected);
  // A box landing flat gets no push sideways; the upward impulse serves as the scale for what
  // counts as none.
  EXPECT_NEAR(glm::length(Vec2(probe.firstEnter.impulse.x, probe.firstEnter.impulse.z)), 0.0f, 0.02f * expected);
}

INSTANTIATE_TEST_SUITE_P(Masses, ImpulseTest,
                         ::testing::Values(ImpulseCase{1.0f, 1.6f}, ImpulseCase{2.5f, 2.2f}, ImpulseCase{10.0f, 3.1f}));

class RelativeVelocityTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(RelativeVelocityTest, FirstContactReportsTheApproachSpeed) {
  const float speed = GetParam();
  Ground();
  Rigidbody& ball = SphereBody("Ball", {0, 1.5f, 0});
  // Without gravity the ball arrives at the speed it was given, which allows the tight tolerance.
  // At 5 m/s and 0.02 s a step it moves 0.1 m per step.
  ball.SetUseGravity(false);
  ball.SetVelocity({0, -speed, 0});
  auto& log = ball.gameObject().AddComponent<ContactLog>();
  Steps(40);
  ASSERT_EQ(log.enters, 1);
  // Seen from the ball: the ground comes up at it.
  EXPECT_NEAR(log.firstEnter.relativeVelocity.y, speed, 1e-3f);
  EXPECT_NEAR(glm::length(log.firstEnter.relativeVelocity), speed, 1e-3f);
  EXPECT_EQ(log.firstEnter.collider->gameObject().name, "Ground");
  // The ground is a collider without a body, so a handler can't count on `rigidbody` being set.
  EXPECT_EQ(log.firstEnter.rigidbody, nullptr);
  ASSERT_GT(log.firstEnter.ContactCount(), 0);
  EXPECT_GT(log.firstEnter.contacts[0].normal.y, 0.99f);  // from the ground towards the ball
  EXPECT_NEAR(log.firstEnter.contacts[0].point.y, 0.0f, 0.15f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, RelativeVelocityTest, ::testing::Values(5.0f, 5.1f));

TEST_F(PhysicsTest, BothSidesHearAContactAndABodyHearsItsChildColliders) {
  auto& groundLog = Ground().gameObject().AddComponent<ContactLog>();
  GameObject& car = Object("Car", {0, 1, 0});
  car.AddComponent<Rigidbody>();
  auto& carLog = car.AddComponent<ContactLog>();
  // The bumper has a collider but no body of its own, so it belongs to the car's body, and both
  // objects hear the contact.
  GameObject& bumper = World().CreateObject("Bumper", &car.transform());
  bumper.AddComponent<BoxCollider>();
  auto& bumperLog = bumper.AddComponent<ContactLog>();
  Steps(60);
  EXPECT_EQ(groundLog.Count("enter Bumper"), 1);
  EXPECT_EQ(carLog.Count("enter Ground"), 1);
  EXPECT_EQ(bumperLog.Count("enter Ground"), 1);
  // The log names the object of the collider that was hit, Bumper, while `rigidbody` and
  // `transform` are those of the car that carries it.
  EXPECT_EQ(groundLog.firstEnter.rigidbody, car.GetComponent<Rigidbody>());
  EXPECT_EQ(groundLog.firstEnter.transform, &car.transform());
  EXPECT_EQ(groundLog.firstEnter.contacts[0].thisCollider, groundLog.gameObject().GetComponent<BoxCollider>());
  EXPECT_LT(groundLog.firstEnter.contacts[0].normal.y, -0.99f);  // from the bumper down into the ground
}

TEST_F(PhysicsTest, ContactsNeedANonKinematicBody) {
  auto& groundLog = Ground().gameObject().AddComponent<ContactLog>();
  Rigidbody& kinematic = BoxBody("Kinematic", {0, 0.25f, 0});  // sunk into the ground
  kinematic.SetIsKinematic(true);
  Rigidbody& dynamic = BoxBody("Dynamic", {5, 0.6f, 0});
  Steps(20);
  // A kinematic body against a static collider gives no contact, even though the two overlap from
  // the start.
  EXPECT_EQ(groundLog.Count("enter Kinematic"), 0);
  EXPECT_EQ(groundLog.Count("enter Dynamic"), 1);
  // Leaving: the exit comes when the body is lifted away.
  dynamic.SetPosition({5, 10, 0});
  Steps(1);
  EXPECT_EQ(groundLog.Count("exit Dynamic"), 1);
}

// The ways to filter a pair, with None as the control. The two AfterLanding values apply the
// filter to a box that already rests on the ground.
enum class Filtering {
  None,
  LayerMatrix,
  ColliderPair,
  LayerChangedAfterLanding,
  GroundExcludesLayer,
  BodyExcludesLayer,
  ExcludedAfterLanding
};

class FilteringTest : public PhysicsTest, public ::testing::WithParamInterface<Filtering> {};

TEST_P(FilteringTest, FilteredPairsPassThrough) {
  const Filtering f = GetParam();
  // The ground is on layer 12 and the box on layer 8; the masks and matrix entries below are built
  // from these two numbers.
  BoxCollider& ground = Ground(12);
  Rigidbody& box = BoxBody("Box", {0, 1, 0}, 1.0f, Vec3(1.0f), 8);
  if (f == Filtering::LayerMatrix) Physics::IgnoreLayerCollision(8, 12);
  if (f == Filtering::ColliderPair) Physics::IgnoreCollision(*box.gameObject().GetComponent<BoxCollider>(), ground);
  // An exclude mask has one bit per layer, so 1u << 8 shuts out the box's layer. A mask on one of
  // the two sides is enough to drop the pair.
  if (f == Filtering::GroundExcludesLayer) ground.SetExcludeLayers(1u << 8);
  if (f == Filtering::BodyExcludesLayer) box.gameObject().GetComponent<BoxCollider>()->SetExcludeLayers(1u << 12);
  Steps(50);
  if (f == Filtering::LayerChangedAfterLanding) {
    // The box must be resting first; otherwise its fall wouldn't show that the change reached a
    // contact already made.
    ASSERT_GT(box.transform().Position().y, 0.4f);
    // Layer 9 is used so that the entry for 8 and 12 stays untouched, as the last check expects.
    Physics::IgnoreLayerCollision(9, 12);
    box.gameObject().SetLayer(9);
    Steps(50);
  }
  if (f == Filtering::ExcludedAfterLanding) {
    ASSERT_TRUE(box.IsSleeping());
    ground.SetExcludeLayers((1u << 8) | (1u << 3));  // the resting box wakes and falls
    Steps(50);
  }
  const bool passes = f != Filtering::None;
  // A box let through is far below the ground by now. One that is held rests with its centre at
  // 0.5, half its height of 1.
  if (passes)
    EXPECT_LT(box.transform().Position().y, -1.0f);
  else
    EXPECT_NEAR(box.transform().Position().y, 0.5f, 0.03f);
  // Collider pairs and exclude masks are kept apart from the layer matrix, so just the LayerMatrix
  // case may change this entry.
  EXPECT_EQ(Physics::GetIgnoreLayerCollision(8, 12), f == Filtering::LayerMatrix);
}

INSTANTIATE_TEST_SUITE_P(Ways, FilteringTest,
                         ::testing::Values(Filtering::None, Filtering::LayerMatrix, Filtering::ColliderPair,
                                           Filtering::LayerChangedAfterLanding, Filtering::GroundExcludesLayer,
                                           Filtering::BodyExcludesLayer, Filtering::ExcludedAfterLanding));

/// On its first contact: destroys what hit it, makes a new body and looks for it at once.
class Rearranger : public ContactLog {
 public:
  // Stays -1 until the first contact has been handled, then holds the number of colliders found;
  // it doubles as the guard in OnCollisionEnter.
  int seen = -1;
  void OnCollisionEnter(const Collision& c) override {
    ContactLog::OnCollisionEnter(c);
    // Without this, each later contact would destroy its object and spawn another, and the spawned
    // ball itself would be destroyed on landing.
    if (seen >= 0) return;
    Destroy(*c.gameObject);
    GameObject& o = CreateObject("Spawned");
    o.transform().SetPosition({6, 3, 0});
    o.AddComponent<SphereCollider>();
    o.AddComponent<Rigidbody>();
    // The new body must be found within the same notification, before any further step has run.
    seen = static_cast<int>(Physics::OverlapSphere({6, 3, 0}, 0.1f).size());
    c.collider->SetEnabled(false);  // already leaving; must not upset anything
  }
};

TEST_F(PhysicsTest, NotificationsMayDestroyCreateAndQuery) {
  auto& rearranger = Ground().gameObject().AddComponent<Rearranger>();
  BoxBody("First", {0, 1, 0});
  BoxBody("Later", {3, 4, 0});
  Steps(60);
  EXPECT_EQ(rearranger.seen, 1);
  // A destroyed object still gives its exit, so enters and exits stay paired for the listener.
  EXPECT_EQ(rearranger.Count("exit First"), 1);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0.5f, 0}, 0.2f).empty());
  EXPECT_EQ(Physics::OverlapSphere({3, 0.5f, 0}, 0.2f).size(), 1u);  // later contacts go on as usual
  GameObject* spawned = World().Find("Spawned");
  ASSERT_NE(spawned, nullptr);
  EXPECT_NEAR(spawned->transform().Position().y, 0.5f, 0.05f);  // it fell and landed
}

}  // namespace

namespace {

class Silent : public Behaviour {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};
class EntersOnly : public Behaviour {
 public:
  int enters = 0;
  void OnCollisionEnter(const Collision&) override { ++enters; }
};
// Has one handler of its own and one from its base, so its mask must hold both bits.
class EntersAndMore : public EntersOnly {
 public:
  int triggers = 0;
  void OnTriggerExit(Collider&) override { ++triggers; }
};

}  // namespace

// The mask comes from the type alone, with no object made. A type that isn't a behaviour gives 0,
// so callers can ask for any component type.
TEST(ContactEventsTest, EachTypeHearsTheNotificationsItsClassesOverride) {
  using E = std::uint8_t;
  struct Case {
    const char* type;
    E events;
    E expected;
  } cases[] = {
      {"a behaviour with no handlers", ContactEventsOf<Silent>(), 0},
      {"one handler", ContactEventsOf<EntersOnly>(), ContactEvent::CollisionEnter},
      {"inherited and its own", ContactEventsOf<EntersAndMore>(),
       static_cast<E>(ContactEvent::CollisionEnter | ContactEvent::TriggerExit)},
      {"the test's recorder", ContactEventsOf<ContactLog>(),
       static_cast<E>(ContactEvent::CollisionEnter | ContactEvent::CollisionStay | ContactEvent::CollisionExit |
                      ContactEvent::TriggerEnter | ContactEvent::TriggerStay | ContactEvent::TriggerExit)},
      {"not a behaviour", ContactEventsOf<Rigidbody>(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.events, c.expected) << c.type;
}

TEST_F(PhysicsTest, ContactsReachOnlyBehavioursThatHandleThemAndClonesKeepTheirTypesChoice) {
  Ground();
  GameObject& block = Object("Block", {0, 1, 0});
  block.AddComponent<BoxCollider>();
  block.AddComponent<Rigidbody>();
  auto& silent = block.AddComponent<Silent>();
  auto& enters = block.AddComponent<EntersOnly>();
  EXPECT_EQ(block.GetComponent<BoxCollider>()->ContactEvents(), 0);
  EXPECT_EQ(silent.ContactEvents(), 0);
  // Copied before the first step, with no count yet, and set 3 to the side, so block and copy each
  // land once on their own.
  GameObject& copy = World().Instantiate(block, {3, 1, 0}, QuatIdentity);
  Steps(60);
  EXPECT_EQ(enters.enters, 1);
  EXPECT_GT(silent.updates, 0) << "a silent behaviour still steps";
  // The copy's mask must match its type's; with 0 it would get no contacts, which the count below
  // checks in practice.
  EXPECT_EQ(copy.GetComponent<EntersOnly>()->ContactEvents(), ContactEvent::CollisionEnter);
  EXPECT_EQ(copy.GetComponent<EntersOnly>()->enters, 1);
}
