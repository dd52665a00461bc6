// Cables and the small removal behaviours: links per length, loose ends, joints cleared,
// billboards, removal volumes.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/city/Billboard.h"
#include "game/city/Bullet.h"
#include "game/city/Cable.h"
#include "game/city/CableChild.h"
#include "game/city/CableDynamic.h"
#include "game/city/CableSpawner.h"
#include "game/city/DestroyPiece.h"
#include "game/city/JointsConnected.h"
#include "game/core/Layers.h"
#include "tests/game/city/CityFixture.h"

namespace {

using engine::Vec3;

// Strings cables from copies of one physics link and checks how they hang, part and are removed.
// The fixture keeps the link template in the Templates store; a CableSpawner copies it between two
// posts once a frame runs, and each link then holds a joint to the next and draws a line towards
// it. Spawner tests read the links back as the spawner's children, while others call OnJointBreak
// or OnCollisionEnter by hand. The billboard, removal volume and bullet cases build their own
// objects and do not use the link.
class CablesTest : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    engine::GameObject& t = engine::SceneManager::Templates().CreateObject("Link");
    t.SetLayer(Layers::Cable);
    auto& body = t.AddComponent<engine::Rigidbody>();
    body.SetMass(0.1f);
    t.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
    auto& joint = t.AddComponent<engine::CharacterJoint>();
    auto& line = t.AddComponent<engine::LineRenderer>();
    // Line points are in the link's own frame, so point 1 has to go through TransformPoint before
    // it is compared with a world position.
    line.useWorldSpace = false;
    line.SetPositionCount(2);
    link = &t.AddComponent<CableDynamic>();
    link->rb = &body;
    link->joint = &joint;
    link->lineRenderer = &line;
  }
  void TearDown() override {
    engine::SceneManager::Templates().DestroyImmediate(link->gameObject());
    CityTest::TearDown();
  }
  engine::Rigidbody& Post(const Vec3& at) {
    engine::GameObject& go = World().CreateObject("Pole");
    go.transform().SetPosition(at);
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    return body;
  }
  // Returns the links in child order, which the callers take as the order from start to end; other
  // children are skipped.
  std::vector<CableDynamic*> Links(CableSpawner& s) {
    std::vector<CableDynamic*> out;
    for (engine::Transform* c : s.transform().Children())
      if (auto* l = c->gameObject().GetComponent<CableDynamic>()) out.push_back(l);
    return out;
  }
  CableDynamic* link = nullptr;
};

// The count is the length rounded up: 3.2 gives 4 links, while 7.0 gives exactly 7. At 0.5 the
// single link is both first and last, so it carries the ties to both posts.
TEST_F(CablesTest, OneLinkPerUnitOfLengthTiedFromStartToEnd) {
  struct Case {
    float length;
    int links;
  } cases[] = {{3.2f, 4}, {7.5f, 8}, {7.0f, 7}, {0.5f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    World().Clear(false);
    engine::Rigidbody& a = Post({1.0f, 20.0f, 0.0f});
    engine::Rigidbody& b = Post({1.0f + c.length, 20.0f, 0.0f});
    engine::GameObject& go = World().CreateObject("CableSpawner");
    // The posts stand at z = 0, so a link at -3 can only have taken its z from the spawner.
    go.transform().SetPosition({0.0f, 0.0f, -3.0f});
    auto& spawner = go.AddComponent<CableSpawner>();
    spawner.cablePiece = link;
    spawner.start = &a;
    spawner.end = &b;
    Frames(1);
    const auto links = Links(spawner);
    ASSERT_EQ(static_cast<int>(links.size()), c.links);
    EXPECT_EQ(spawner.LinkCount(), c.links);
    for (size_t i = 0; i < links.size(); ++i) {
      // Laid out from `start` one unit apart, in the plane of the spawner's z.
      const Vec3 p = links[i]->transform().Position();
      // The links are live bodies and may have moved during the frame, hence the slack in x; their
      // height is not checked.
      EXPECT_NEAR(p.x, 1.0f + static_cast<float>(i), 0.05f);
      EXPECT_NEAR(p.z, -3.0f, 1e-4f);
      engine::Rigidbody* next = links[i]->joint->ConnectedBody();
      if (i + 1 < links.size())
        EXPECT_EQ(next, links[i + 1]->rb.Get());
      else
        EXPECT_EQ(next, &b) << "the last link ties to the end";
    }
    const auto joints = links[0]->gameObject().GetComponents<engine::CharacterJoint>();
    ASSERT_EQ(joints.size(), 2u) << "the first link gets a joint of its own to the start";
    EXPECT_EQ(joints[1]->ConnectedBody(), &a);
  }
}

TEST_F(CablesTest, ALinkWhoseNeighbourIsGoneHangsLoose) {
  engine::Rigidbody& a = Post({0.0f, 20.0f, 0.0f});
  engine::Rigidbody& b = Post({3.5f, 20.0f, 0.0f});
  engine::GameObject& go = World().CreateObject("CableSpawner");
  auto& spawner = go.AddComponent<CableSpawner>();
  spawner.cablePiece = link;
  spawner.start = &a;
  spawner.end = &b;
  Frames(2);
  auto links = Links(spawner);
  ASSERT_EQ(links.size(), 4u);
  EXPECT_TRUE(links[0]->connectedBody);
  // The segment reaches the next link, in the link's own frame.
  EXPECT_NEAR(glm::distance(links[0]->transform().TransformPoint(links[0]->lineRenderer->GetPosition(1)),
                            links[1]->transform().Position()),
              0.0f, 0.05f);
  // Joints point from start to end, so losing link 1 affects link 0, whose joint led to it, but
  // not link 2, which is tied to link 3.
  World().Destroy(links[1]->gameObject());
  Frames(2);
  EXPECT_FALSE(links[0]->connectedBody);
  EXPECT_FALSE(links[0]->joint) << "its joint is deleted";
  // Compared exactly below: link 0 itself may go on falling, yet the point stored in its own frame
  // must not change.
  const Vec3 frozen = links[0]->lineRenderer->GetPosition(1);
  Frames(5);
  EXPECT_EQ(links[0]->lineRenderer->GetPosition(1), frozen) << "the segment no longer follows";
  EXPECT_TRUE(links[2]->connectedBody) << "the far half still hangs from its tie";
}

TEST_F(CablesTest, ABrokenJointLeavesAOneUnitStub) {
  engine::GameObject& go = World().Instantiate(link->gameObject(), Vec3{0.0f, 20.0f, 0.0f}, engine::QuatIdentity);
  auto* l = go.GetComponent<CableDynamic>();
  // No spawner or neighbour is involved; the callback alone has to drop the tie and reset the line
  // to one unit, the spacing of the links.
  l->OnJointBreak(100.0f);
  EXPECT_FALSE(l->connectedBody);
  EXPECT_EQ(l->lineRenderer->GetPosition(1), (Vec3{1.0f, 0.0f, 0.0f}));
}

TEST_F(CablesTest, APrebuiltCablePartsOnlyAboveFiveUnitsASecond) {
  struct Case {
    float speed;
    bool parts;
  } cases[] = {{5.0f, false}, {5.1f, true}, {12.0f, true}};
  for (const Case& c : cases) {
    World().Clear(false);
    engine::GameObject& cable = World().CreateObject("Cable");
    cable.AddComponent<engine::Rigidbody>();
    auto& joint = cable.AddComponent<engine::CharacterJoint>();
    auto& whole = cable.AddComponent<Cable>();
    whole._jointToBreak = &joint;
    engine::GameObject& part = World().CreateObject("Part", &cable.transform());
    auto& child = part.AddComponent<CableChild>();
    child._cable = &whole;
    engine::Collision hit;
    // The velocity points down, so the limit is on its length and not on a signed axis; exactly 5
    // still holds.
    hit.relativeVelocity = {0.0f, -c.speed, 0.0f};
    child.OnCollisionEnter(hit);
    Frames(1);
    EXPECT_EQ(!whole._jointToBreak, c.parts) << c.speed;
  }
}

TEST_F(CablesTest, ClearConnectionsKeepsTheFirstJoint) {
  struct Case {
    int joints;
  } cases[] = {{1}, {2}, {4}};
  for (const Case& c : cases) {
    World().Clear(false);
    engine::GameObject& go = World().CreateObject("Carriage");
    go.AddComponent<engine::Rigidbody>();
    auto& connected = go.AddComponent<JointsConnected>();
    for (int i = 0; i < c.joints; ++i) connected._joints.emplace_back(&go.AddComponent<engine::FixedJoint>());
    connected.ClearConnections();
    // A frame runs first, so that a joint whose deletion waits for the end of the frame is gone
    // when the rest are counted.
    Frames(1);
    EXPECT_EQ(go.GetComponents<engine::FixedJoint>().size(), 1u) << c.joints << " joints";
    EXPECT_TRUE(connected._joints[0]);
  }
}

TEST_F(CablesTest, BillboardsShowEachFrameForItsTime) {
  engine::GameObject& go = World().CreateObject("Billboard");
  // Inactive while it is filled in, because the draws and the first mesh come when the object is
  // activated.
  go.SetActive(false);
  auto& r = go.AddComponent<engine::MeshRenderer>();
  auto& board = go.AddComponent<Billboard>();
  for (int i = 0; i < 3; ++i) board._frames.push_back(MeshOf(3 + i));
  board._speed = 0.5f;
  engine::Random::InitState(9);
  // The same two draws in the same order as the billboard makes them: the starting wait, then the
  // first frame.
  const float wait = engine::Random::Range(0.0f, 0.25f);
  const int first = engine::Random::Range(0, 3);
  engine::Random::InitState(9);
  go.SetActive(true);
  EXPECT_EQ(board.frame, first);
  EXPECT_FLOAT_EQ(board._wait, wait);
  EXPECT_EQ(r.mesh, board._frames[static_cast<size_t>(first)]);
  // 1/50 s frames: the first change comes once the wait reaches the speed.
  int frames = 0;
  while (board.frame == first && frames < 100) {
    Frames(1, 0.02f);
    ++frames;
  }
  // Changes fall on whole frames of 0.02, so the tolerance is just over one frame. A starting wait
  // of 0.1 would need 0.4 seconds, about 20 frames.
  EXPECT_NEAR(static_cast<float>(frames) * 0.02f, 0.5f - wait, 0.021f);
  EXPECT_EQ(board.frame, (first + 1) % 3);
  EXPECT_EQ(r.mesh, board._frames[static_cast<size_t>(board.frame)]);
  Frames(25, 0.02f);
  EXPECT_EQ(board.frame, (first + 2) % 3) << "then one frame every half second, wrapping round";
}

TEST_F(CablesTest, RemovalVolumesDeleteWhatEntersButCables) {
  engine::GameObject& volume = World().CreateObject("DestroyPiece");
  volume.transform().SetPosition({0.0f, 0.0f, 0.0f});
  auto& box = volume.AddComponent<engine::BoxCollider>();
  box.SetIsTrigger(true);
  box.SetSize({10.0f, 2.0f, 10.0f});
  volume.AddComponent<DestroyPiece>();
  auto drop = [&](int layer, float x) -> engine::GameObject& {
    engine::GameObject& go = World().CreateObject("Falling");
    go.SetLayer(layer);
    // The box is 0.5 high and the volume's top is at y = 1, so it falls 1.75 units before they
    // touch.
    go.transform().SetPosition({x, 3.0f, 0.0f});
    go.AddComponent<engine::BoxCollider>().SetSize(Vec3{0.5f});
    go.AddComponent<engine::Rigidbody>();
    return go;
  };
  // These references turn false once the object is deleted; a plain reference would dangle after
  // the frames.
  engine::Ref<engine::GameObject> piece(drop(9, -2.0f)), cable(drop(20, 2.0f));
  Frames(90);
  EXPECT_FALSE(piece) << "a piece is deleted";
  EXPECT_TRUE(cable) << "cables are spared";
}

TEST_F(CablesTest, ABulletDeletesItselfOnContact) {
  engine::GameObject& ground = World().CreateObject("Ground");
  ground.AddComponent<engine::BoxCollider>().SetSize({10.0f, 1.0f, 10.0f});
  engine::GameObject& go = World().CreateObject("Bullet");
  go.transform().SetPosition({0.0f, 2.0f, 0.0f});
  go.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
  // The ground's top is at 0.5, so the bullet has 1.4 units to go and needs about 0.14 seconds at
  // this speed.
  go.AddComponent<engine::Rigidbody>().SetVelocity({0.0f, -10.0f, 0.0f});
  go.AddComponent<Bullet>();
  engine::Ref<engine::GameObject> bullet(go);
  Frames(60);
  EXPECT_FALSE(bullet);
}

}  // namespace
