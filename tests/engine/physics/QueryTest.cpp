/*
 * Checks spatial queries (overlaps, rays, sphere casts) along with collider closest points and
 * bounds. The filter tests cross five query kinds with a table of masks, trigger settings and
 * buffer sizes, run them over one fixed row of colliders and compare the names found. The other
 * tests build small scenes and often query again right after a change, with no physics step in
 * between, since a query has to see moves, deactivation and mesh edits at once. Expected distances
 * follow from unit boxes, whose faces lie 0.5 from their centres.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Mesh.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

using namespace engine;

namespace {

// The order matters: FilterCaseName uses the value as an index into its list of names, so a new
// kind needs an entry there, a case in Run and a place in the Combine list.
enum class Kind { Sphere, Box, Capsule, Ray, SphereCast };

struct FilterCase {
  const char* name;
  int mask;
  QueryTriggerInteraction triggers;
  // Decides the outcome only when triggers is UseGlobal: GlobalOffButAsked sets it to false, asks
  // for Collide and still expects C.
  bool globalTriggers;
  int bufferSize;
  std::vector<std::string> expected;  // in x order; queries that sort report them so
};

class QueryFilterTest : public PhysicsTest, public ::testing::WithParamInterface<std::tuple<Kind, FilterCase>> {
 protected:
  /// Five static colliders in a row along x: plain, layer 8, a trigger, layer 2, a sphere.
  void Row() {
    // The letters rise with x, so sorting by name gives the same order as going along the row.
    StaticBox("A", {0, 0, 0}, Vec3(1.0f));
    StaticBox("B", {2, 0, 0}, Vec3(1.0f), 8);
    StaticBox("C", {4, 0, 0}, Vec3(1.0f)).SetIsTrigger(true);
    StaticBox("D", {6, 0, 0}, Vec3(1.0f), 2);
    Object("E", {8, 0, 0}).AddComponent<SphereCollider>();
  }
  // Runs one query and returns the names of what it found. The buffers get their full size up
  // front because the NonAlloc calls fill what they are given and return a count; entries beyond
  // that count are not read.
  std::vector<std::string> Run(Kind kind, const FilterCase& c) {
    std::vector<std::string> names;
    std::vector<Collider*> colliders(static_cast<size_t>(c.bufferSize), nullptr);
    std::vector<RaycastHit> hits(static_cast<size_t>(c.bufferSize));
    int n = 0;
    switch (kind) {
      // The sphere spans x from -0.2 to 8.2, so it just takes in A, which ends at 0.5, and E,
      // which starts at 7.5.
      case Kind::Sphere: n = Physics::OverlapSphereNonAlloc({4, 0, 0}, 4.2f, colliders, c.mask, c.triggers); break;
      // The second argument holds half extents, so the box covers x from -1 to 9. Read as a full
      // size it would span 1.5 to 6.5 and miss A and E.
      case Kind::Box: n = Physics::OverlapBoxNonAlloc({4, 0, 0}, {5, 1, 1}, colliders, QuatIdentity, c.mask, c.triggers); break;
      case Kind::Capsule:
        n = Physics::OverlapCapsuleNonAlloc({-1, 0, 0}, {9, 0, 0}, 0.3f, colliders, c.mask, c.triggers);
        break;
      case Kind::Ray: n = Physics::RaycastNonAlloc({-2, 0, 0}, {1, 0, 0}, hits, 20.0f, c.mask, c.triggers); break;
      case Kind::SphereCast:
        n = Physics::SphereCastNonAlloc({-2, 0, 0}, 0.2f, {1, 0, 0}, hits, 20.0f, c.mask, c.triggers);
        break;
    }
    EXPECT_LE(n, c.bufferSize);
    for (int i = 0; i < n; ++i) {
      Collider* hit = kind == Kind::Ray || kind == Kind::SphereCast ? hits[static_cast<size_t>(i)].collider
                                                                     : colliders[static_cast<size_t>(i)];
      EXPECT_NE(hit, nullptr);
      if (hit) names.push_back(hit->gameObject().name);
    }
    // Overlaps promise no order, so their names are sorted. Ray and cast results stay as they
    // came, which lets the test check that they arrive nearest first.
    if (kind != Kind::Ray && kind != Kind::SphereCast) std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_P(QueryFilterTest, MasksTriggersAndBufferSize) {
  const auto& [kind, c] = GetParam();
  Row();
  Physics::SetQueriesHitTriggers(c.globalTriggers);
  const std::vector<std::string> names = Run(kind, c);
  // With a buffer too small for the matches, the count has to equal the buffer size. Which two an
  // overlap keeps is left open, while a ray or cast must keep the nearest: A and B in the
  // Truncated case.
  if (c.bufferSize < static_cast<int>(c.expected.size())) {
    EXPECT_EQ(static_cast<int>(names.size()), c.bufferSize);
    if (kind == Kind::Ray || kind == Kind::SphereCast) {  // nearest first
      EXPECT_EQ(names, std::vector<std::string>(c.expected.begin(), c.expected.begin() + c.bufferSize));
    }
  } else {
    EXPECT_EQ(names, c.expected);
  }
}

// The name that drops out shows the rule at work: clearing bit 8 loses B, the default raycast mask
// loses D on layer 2, and ignoring triggers loses C.
const FilterCase FilterCases[] = {
    {"Everything", Physics::AllLayers, QueryTriggerInteraction::Collide, true, 10, {"A", "B", "C", "D", "E"}},
    {"MaskedLayer", ~(1 << 8), QueryTriggerInteraction::Collide, true, 10, {"A", "C", "D", "E"}},
    {"DefaultRayMask", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, true, 10, {"A", "B", "C", "E"}},
    {"IgnoreTriggers", Physics::AllLayers, QueryTriggerInteraction::Ignore, true, 10, {"A", "B", "D", "E"}},
    {"GlobalOn", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, 10, {"A", "B", "C", "D", "E"}},
    {"GlobalOff", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, false, 10, {"A", "B", "D", "E"}},
    {"GlobalOffButAsked", Physics::AllLayers, QueryTriggerInteraction::Collide, false, 10, {"A", "B", "C", "D", "E"}},
    {"Truncated", Physics::AllLayers, QueryTriggerInteraction::Collide, true, 2, {"A", "B", "C", "D", "E"}},
};

std::string FilterCaseName(const ::testing::TestParamInfo<QueryFilterTest::ParamType>& info) {
  static const char* kinds[] = {"Sphere", "Box", "Capsule", "Ray", "SphereCast"};
  return std::string(kinds[static_cast<int>(std::get<0>(info.param))]) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Queries, QueryFilterTest,
                         ::testing::Combine(::testing::Values(Kind::Sphere, Kind::Box, Kind::Capsule, Kind::Ray,
                                                              Kind::SphereCast),
                                            ::testing::ValuesIn(FilterCases)),
                         FilterCaseName);

TEST_F(PhysicsTest, RaycastGivesTheClosestHitAndSkipsIgnoreRaycastByDefault) {
  StaticBox("Hidden", {2, 0, 0}, Vec3(1.0f), 2);
  BoxCollider& back = StaticBox("Back", {5, 0, 0}, Vec3(1.0f));
  RaycastHit hit;
  // The direction has length 2, yet the distance expected is 5 - 0.5 = 4.5 and not 2.25, so
  // distances are in world units whatever the direction's length. Hidden is nearer but on layer 2,
  // which the default mask leaves out.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit));
  EXPECT_EQ(hit.collider, &back);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, Physics::AllLayers));
  EXPECT_EQ(hit.collider->gameObject().name, "Hidden");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.0f));  // too short to reach the back box
}

TEST_F(PhysicsTest, SphereCastReportsWhatItStartsInAtDistanceZero) {
  StaticBox("Start", {0, 0, 0}, Vec3(1.0f));
  StaticBox("Far", {5, 0, 0}, Vec3(1.0f));
  std::vector<RaycastHit> hits(4);
  ASSERT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.25f, {1, 0, 0}, hits, 10.0f), 2);
  EXPECT_EQ(hits[0].collider->gameObject().name, "Start");
  // A cast that starts inside a collider reports distance 0, a zero point and a normal straight
  // against the cast direction, so callers cannot take that point for a place in the world.
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, Vec3(0.0f));
  EXPECT_EQ(hits[0].normal, Vec3(-1, 0, 0));
  EXPECT_EQ(hits[1].collider->gameObject().name, "Far");
  EXPECT_NEAR(hits[1].distance, 4.25f, 0.02f);
}

TEST_F(PhysicsTest, QueriesSeeWhatCodeMovedOrMadeAMomentAgo) {
  BoxCollider& wall = StaticBox("Wall", {0, 0, 10}, Vec3(1.0f));
  Steps(1);
  // No step follows this move, so the ray itself has to find the wall at its new place: 3 - 0.5 =
  // 2.5.
  wall.transform().SetPosition({0, 0, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  Rigidbody& body = BoxBody("Body", {0, 50, 0});
  body.SetUseGravity(false);
  body.transform().SetPosition({0, 0, 1.5f});  // moved before it ever stepped
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.rigidbody, &body);
  EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
  Steps(1);
  body.transform().SetPosition({0, 0, 2.0f});  // a body teleports when its transform is moved
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  EXPECT_NEAR(body.Position().z, 2.0f, 1e-5f);
}

TEST_F(PhysicsTest, ASwitchedOffBodyIsNeverHitAndComesBackWithItsVelocity) {
  Rigidbody& body = BoxBody("Body", {0, 0, 0});
  body.SetUseGravity(false);
  body.SetVelocity({1, 0, 0});
  Steps(5);
  const Vec3 where = body.transform().Position();
  body.gameObject().SetActive(false);
  EXPECT_FALSE(Physics::CheckSphere(where, 0.1f));
  EXPECT_FALSE(Physics::Raycast(where - Vec3(0, 0, 5), {0, 0, 1}));
  EXPECT_EQ(Physics::BodyCount(), 0);
  Steps(10);
  EXPECT_EQ(body.transform().Position(), where);
  body.gameObject().SetActive(true);
  EXPECT_TRUE(Physics::CheckSphere(where, 0.1f));
  EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);
  Steps(5);
  // Five steps of 0.02 s at 1 m/s make 0.1 m, so the kept velocity drives the body again and the
  // ten steps spent inactive added nothing.
  EXPECT_NEAR(body.transform().Position().x, where.x + 0.1f, 1e-4f);
  const Vec3 last = body.transform().Position();
  Destroy(body.gameObject());
  Steps(1);
  EXPECT_FALSE(Physics::CheckSphere(last, 2.0f));
  EXPECT_EQ(Physics::BodyCount(), 0);
}

TEST_F(PhysicsTest, ChildCollidersBelongToTheBodyAbove) {
  GameObject& truck = Object("Truck", {0, 5, 0});
  Rigidbody& body = truck.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  GameObject& cab = World().CreateObject("Cab", &truck.transform());
  cab.transform().SetLocalPosition({2, 0, 0});
  BoxCollider& cabBox = cab.AddComponent<BoxCollider>();
  GameObject& bed = World().CreateObject("Bed", &truck.transform());
  bed.transform().SetLocalPosition({-2, 0, 0});
  BoxCollider& bedBox = bed.AddComponent<BoxCollider>();
  bedBox.SetSize({3, 1, 1});
  EXPECT_EQ(cabBox.AttachedRigidbody(), &body);
  const auto found = Physics::OverlapSphere({2, 5, 0}, 0.2f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], &cabBox);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-2, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &bedBox);
  EXPECT_EQ(hit.rigidbody, &body);
  // The hit names the child's collider but the transform of the body that owns it, so code that
  // wants the bed has to go through hit.collider.
  EXPECT_EQ(hit.transform(), &truck.transform());
  // Volume-weighted: the three-times-larger bed pulls the centre of mass its way.
  EXPECT_NEAR(body.CenterOfMass().x, (2.0f * 1 - 2.0f * 3) / 4.0f, 1e-4f);
  body.AddForce({0, 0, 10}, ForceMode::VelocityChange);
  Steps(10);
  EXPECT_NEAR(cab.transform().Position().z, 2.0f, 1e-3f);
  EXPECT_NEAR(bed.transform().Position().z, 2.0f, 1e-3f);
}

/// A strip of ground: `segments` quads along x from 0 to `segments`, 4 m deep, top at y 0.
std::shared_ptr<Mesh> GroundStrip(int segments) {
  auto mesh = std::make_shared<Mesh>();
  for (int i = 0; i <= segments; ++i) {
    mesh->vertices.push_back({static_cast<float>(i), 0, -2});
    mesh->vertices.push_back({static_cast<float>(i), 0, 2});
  }
  auto& tris = mesh->Triangles();
  for (int i = 0; i < segments; ++i) {
    // Index of the quad's first vertex, at z -2; a + 1 lies across at z 2, and a + 2 and a + 3 are
    // the next pair. For i = 3 the triangles are 6, 7, 8 and 8, 7, 9, both wound so that the cross
    // product of their edges points up.
    const auto a = static_cast<std::uint32_t>(2 * i);
    tris.insert(tris.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
  }
  return mesh;
}

TEST_F(PhysicsTest, AStaticTriangleMeshFollowsItsMesh) {
  auto mesh = GroundStrip(200);
  MeshCollider& ground = Object("Ground", {0, 0, 0}).AddComponent<MeshCollider>();
  ground.SetSharedMesh(mesh);
  Rigidbody& box = BoxBody("Box", {50.5f, 0.5f, 0});
  Steps(40);
  // The box has to be asleep first, or finding it awake after the mesh edit would prove nothing.
  ASSERT_TRUE(box.IsSleeping());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({50.5f, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, box.gameObject().GetComponent<Collider>());
  ASSERT_TRUE(Physics::Raycast({20.5f, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  // A crater: the vertices from x 45 to 55 drop by two metres.
  for (Vec3& v : mesh->vertices)
    if (v.x >= 45 && v.x <= 55) v.y = -2;
  // The vertices were edited in place, so this call is what announces the change. The ray below
  // then has to meet the new floor at -2 with no step in between.
  mesh->MarkChanged();
  ASSERT_TRUE(Physics::Raycast({47.5f, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, -2.0f, 1e-4f);
  EXPECT_FALSE(box.IsSleeping());  // the ground went from under it
  Steps(60);
  EXPECT_NEAR(box.transform().Position().y, -1.5f, 0.05f);
}

struct ClosestCase {
  const char* shape;
  Vec3 point;
  Vec3 expected;
};

class ClosestPointTest : public PhysicsTest, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestPointTest, ClosestPointAndBounds) {
  const ClosestCase c = GetParam();
  GameObject& o = Object("Shape", {10, 0, 0});
  // Doubling the unit shapes makes the expected points test the scale as well: the box then spans
  // x from 9 to 11.
  o.transform().SetLocalScale({2, 2, 2});
  Collider* collider = nullptr;
  const std::string shape = c.shape;
  if (shape == "box") {
    collider = &o.AddComponent<BoxCollider>();
  } else if (shape == "sphere") {
    collider = &o.AddComponent<SphereCollider>();
  } else if (shape == "capsule") {
    collider = &o.AddComponent<CapsuleCollider>();  // radius 1, height 4 once scaled
  } else {
    auto cube = std::make_shared<Mesh>();
    // The bits of i pick the corner: 1 for x, 2 for y, 4 for z, so i = 5 gives (0.5, -0.5, 0.5).
    // No triangles are added, so the hull has to come from the points alone.
    for (int i = 0; i < 8; ++i) cube->vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    auto& m = o.AddComponent<MeshCollider>();
    m.SetConvex(true);
    m.SetSharedMesh(cube);
    collider = &m;
  }
  const Vec3 p = collider->ClosestPoint(c.point);
  EXPECT_NEAR(glm::length(p - c.expected), 0.0f, 0.02f) << p.x << " " << p.y << " " << p.z;
  EXPECT_TRUE(collider->Bounds().Contains(c.expected));
  EXPECT_EQ(collider->ClosestPoint({10, 0.2f, 0.1f}), Vec3(10, 0.2f, 0.1f));  // inside: the point itself
}

INSTANTIATE_TEST_SUITE_P(Shapes, ClosestPointTest,
                         ::testing::Values(ClosestCase{"box", {15, 0, 0}, {11, 0, 0}},
                                           ClosestCase{"box", {15, 5, 0}, {11, 1, 0}},
                                           ClosestCase{"sphere", {10, 0, 5}, {10, 0, 1}},
                                           ClosestCase{"capsule", {10, 9, 0}, {10, 2, 0}},
                                           ClosestCase{"capsule", {14, 0, 0}, {11, 0, 0}},
                                           ClosestCase{"hull", {15, 0.3f, 0}, {11, 0.3f, 0}}));

}  // namespace
