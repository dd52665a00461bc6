// Shattering: graded damage, the collision threshold, fires, charges and the debris registry.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Random.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "game/city/DebrisManager.h"
#include "game/core/GfxEffect.h"
#include "game/core/PoolManager.h"
#include "game/weapons/explosives/C4.h"
#include "tests/game/city/CityFixture.h"

namespace {

// Shatters blocks by hand and reads back what changed. The fixture's Block() builds an intact
// storey with its pre-broken copy and runs Awake, so Shatter, OnCollisionEnter and SetRigidbody
// can be called at once, mostly without a frame. Shattering swaps the block for its copy, puts the
// pieces into the static list of CombineShatterMesh, may start a fire and sets off charges hung
// below the block. The fire cases depend on the shared random generator, so they seed it right
// before the call.
class BuildingBlockTest : public CityTest {};

// A block starts with 100 hit points, so nineteen hits of 5 leave 5 and the twentieth leaves 0,
// which is already enough to shatter. The result is not clamped: 150 leaves -50.
TEST_F(BuildingBlockTest, DamageWearsHitPointsDownUntilTheBlockShatters) {
  struct Case {
    int damage;
    int calls;
    bool shattered;
    int hpLeft;
  } cases[] = {
      {5, 1, false, 95},   // a light hit leaves the block standing
      {5, 19, false, 5},
      {5, 20, true, 0},    // the twentieth hit brings it down
      {0, 1, true, 100},   // 0 and below shatter at once, hit points untouched
      {-1, 1, true, 100},
      {150, 1, true, -50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.damage << " x" << c.calls);
    BuildingBlock& block = Block({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < c.calls; ++i) block.Shatter(c.damage);
    EXPECT_EQ(block._shattered, c.shattered);
    EXPECT_EQ(block.HP_, c.hpLeft);
    EXPECT_EQ(block.gameObject().ActiveSelf(), !c.shattered);
    EXPECT_EQ(block._shatteredBlock->ActiveSelf(), c.shattered);
  }
}

TEST_F(BuildingBlockTest, ShatterShowsThePiecesWhereTheBlockIsWithItsSpeedAndRegistersThemOnce) {
  BuildingBlock& block = Block({2.0f, 5.0f, 0.0f}, 4);
  block._shatteredBlock->transform().SetParent(nullptr);  // as the spawner re-parents it
  // The copy is moved far from the block at (2, 5, 0), so the position check below holds only if
  // Shatter brings it back.
  block._shatteredBlock->transform().SetPosition({-30.0f, 0.0f, 0.0f});
  block.transform().SetRotation(engine::Euler(0.0f, 30.0f, 0.0f));
  block.gameObject().GetComponent<engine::Rigidbody>()->SetIsKinematic(false);
  Frames(1);
  // Set after the frame, so whatever motion the freed body picked up in it is overwritten and the
  // pieces have -3 to inherit.
  block.gameObject().GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, -3.0f, 0.0f});
  ASSERT_EQ(block._childRigidbodies.size(), 4u);
  block.Shatter(0);
  block.Shatter(0);  // ignored
  EXPECT_EQ(CombineShatterMesh::_pieceRigidbodies.size(), 4u);
  EXPECT_NEAR(glm::distance(block._shatteredBlock->transform().Position(), block.transform().Position()), 0.0f, 1e-4f);
  EXPECT_LT(engine::Angle(block._shatteredBlock->transform().Rotation(), engine::Euler(0.0f, 30.0f, 0.0f)), 0.01f);
  for (auto& body : block._childRigidbodies) EXPECT_NEAR(body->Velocity().y, -3.0f, 0.2f);
}

// The threshold itself is enough. (1.2, 1.2, 1.2) has length sqrt(4.32), about 2.08, and passes
// although no axis reaches 2, while -1.99 falls short whatever its sign.
TEST_F(BuildingBlockTest, OnlyAnImpulseAtTheThresholdShatters) {
  struct Case {
    engine::Vec3 impulse;
    bool shatters;
  } cases[] = {
      {{1.9f, 0.0f, 0.0f}, false},
      {{0.0f, 2.0f, 0.0f}, true},
      {{1.2f, 1.2f, 1.2f}, true},  // the magnitude counts, not one axis
      {{0.0f, 0.0f, -1.99f}, false},
  };
  for (const Case& c : cases) {
    BuildingBlock& block = Block({0.0f, 0.0f, 0.0f});
    ASSERT_FLOAT_EQ(block.ForceRequiredToShatter(), 2.0f);
    engine::Collision hit;
    hit.impulse = c.impulse;
    block.OnCollisionEnter(hit);
    EXPECT_EQ(block._shattered, c.shatters) << c.impulse.x << " " << c.impulse.y << " " << c.impulse.z;
  }
}

/// A pooled effect template that counts the copies taken out.
class FireTest : public BuildingBlockTest {
 protected:
  void SetUp() override {
    BuildingBlockTest::SetUp();
    World().CreateObject("PoolManager").AddComponent<PoolManager>()._initialPoolSize = 2;
    engine::GameObject& fx = engine::SceneManager::Templates().CreateObject("TestFire");
    fire = &fx.AddComponent<GfxEffect>();
  }
  void TearDown() override {
    engine::SceneManager::Templates().DestroyImmediate(fire->gameObject());
    BuildingBlockTest::TearDown();
  }
  // Earlier rows can leave their fires burning, so a caller that shatters several blocks compares
  // counts before and after.
  int FiresBurning() {
    int n = 0;
    for (GfxEffect* e : World().FindObjectsOfType<GfxEffect>())
      if (e->gameObject().name == "TestFire" && !e->InPool()) ++n;
    return n;
  }
  GfxEffect* fire = nullptr;
};

TEST_F(FireTest, FiresStartOnlyOnLowBlocksOutsideTheValleyCities) {
  // A seed whose first draw in [0, 10) is 6 or more: the four-in-ten chance comes up.
  std::uint32_t seed = 0;
  // Searching for a seed keeps the case valid whatever sequence the generator yields.
  for (;; ++seed) {
    engine::Random::InitState(seed);
    if (engine::Random::Range(0, 10) >= 6) break;
  }
  struct Case {
    float height;
    int city;
    bool burns;
  } cases[] = {
      {14.9f, 0, true}, {15.0f, 0, false}, {40.0f, 0, false}, {14.0f, 5, true}, {14.0f, 6, false},
      {14.0f, 7, false}, {14.0f, 8, false}, {14.0f, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "height " << c.height << " city " << c.city);
    CityController::_currentCity = c.city;
    BuildingBlock& block = Block({0.0f, c.height, 0.0f});
    block._firePSTemplate = fire;
    const int before = FiresBurning();
    // Reseeded last, so building the block cannot use up the draw that was picked above.
    engine::Random::InitState(seed);
    block.Shatter(0);
    EXPECT_EQ(FiresBurning() - before, c.burns ? 1 : 0);
  }
}

TEST_F(FireTest, ADrawBelowSixStartsNoFire) {
  std::uint32_t seed = 0;
  for (;; ++seed) {
    engine::Random::InitState(seed);
    if (engine::Random::Range(0, 10) < 6) break;
  }
  // Height 1 and city 0 would allow a fire, which leaves the draw as the only thing that prevents
  // it.
  BuildingBlock& block = Block({0.0f, 1.0f, 0.0f});
  block._firePSTemplate = fire;
  engine::Random::InitState(seed);
  block.Shatter(0);
  EXPECT_EQ(FiresBurning(), 0);
}

/// Records where it was hung when it went off.
class RecordingCharge final : public C4 {
 public:
  // Reads the state before calling C4::Detonate, so it shows what Shatter left rather than what
  // the detonation changed.
  void Detonate() override {
    detonations += 1;
    parentAtDetonation = transform().Parent();
    activeAtDetonation = gameObject().ActiveInHierarchy();
    C4::Detonate();
  }
  int detonations = 0;
  // A non-null marker that is never dereferenced: the null check passes only if Detonate ran and
  // found no parent.
  engine::Transform* parentAtDetonation = reinterpret_cast<engine::Transform*>(1);
  bool activeAtDetonation = false;
};

TEST_F(BuildingBlockTest, AChargeStuckToTheBlockIsDetachedAndGoesOffOnce) {
  BuildingBlock& block = Block({0.0f, 0.0f, 0.0f});
  // One charge hangs two levels down and the other directly on the block, so Shatter has to search
  // the whole subtree. Each must come off first, since a child of the hidden block would be
  // inactive too.
  engine::GameObject& holder = World().CreateObject("Sill", &block.transform());
  engine::GameObject& a = World().CreateObject("C4", &holder.transform());
  auto& first = a.AddComponent<RecordingCharge>();
  engine::GameObject& b = World().CreateObject("C4", &block.transform());
  auto& second = b.AddComponent<RecordingCharge>();
  block.Shatter(0);
  block.Shatter(0);
  for (RecordingCharge* c : {&first, &second}) {
    EXPECT_EQ(c->detonations, 1);
    EXPECT_EQ(c->parentAtDetonation, nullptr) << "detached before it goes off";
    EXPECT_TRUE(c->activeAtDetonation);
    EXPECT_FALSE(c->_alive);
  }
}

TEST_F(BuildingBlockTest, SetRigidbodyFreesTheStoreyAbove) {
  BuildingBlock& below = Block({0.0f, 0.0f, 0.0f});
  BuildingBlock& above = Block({0.0f, 1.0f, 0.0f});
  below._aboveBlock = &above;
  // Both bodies start kinematic; the call frees the neighbour's and leaves its own as it was.
  below.SetRigidbody();
  EXPECT_FALSE(above.gameObject().GetComponent<engine::Rigidbody>()->IsKinematic());
  EXPECT_TRUE(below.gameObject().GetComponent<engine::Rigidbody>()->IsKinematic());
}

TEST_F(BuildingBlockTest, DebrisRegistryMissesRaiseAndStaleEntriesCountAsMisses) {
  auto& registry = World().CreateObject("DebrisManager").AddComponent<DebrisManager>();
  ASSERT_EQ(DebrisManager::Instance.Get(), &registry);
  PieceRigidbody& piece = Piece({0.0f, 0.0f, 0.0f});
  EXPECT_THROW(registry.RetrieveFromDict(piece.gameObject()), std::out_of_range);
  registry.AddToDict(piece.gameObject(), *piece._rigidbody);
  EXPECT_EQ(&registry.RetrieveFromDict(piece.gameObject()), piece._rigidbody.Get());
  // The address is taken before the object dies and serves only as a map key afterwards.
  const engine::GameObject* key = &piece.gameObject();
  World().DestroyImmediate(piece.gameObject());
  EXPECT_EQ(registry._buildingPieces.count(key), 1u) << "entries are never removed";
  EXPECT_EQ(registry._buildingPieces.at(key).Get(), nullptr) << "a stale key's body reads null";
}

}  // namespace
