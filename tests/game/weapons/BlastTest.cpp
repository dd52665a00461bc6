// The shared blast model: what a blast does to water, blocks, pieces, cars, SAM sites
// and balloons, and the weapon's delayed return to the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/airdefence/SAMSite.h"
#include "game/city/BuildingBlock.h"
#include "game/city/CombineShatterMesh.h"
#include "game/city/DebrisManager.h"
#include "game/city/PieceRigidbody.h"
#include "game/core/Game.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/terrain/SkyChanger.h"
#include "game/weapons/explosives/C4.h"
#include "game/terrain/TerrainDeform.h"
#include "game/terrain/TerrainModify.h"
#include "game/terrain/TerrainWater.h"
#include "game/traffic/Car.h"
#include "game/weapons/balloons/Balloon.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec3;

// With these numbers a body 2 units from the blast gains 100 x (1 - 2 / 5) x 0.02 = 1.2 per push,
// and one at 3 units gains 0.8. The case tables below pick their distances to suit this radius, so
// changing it moves the cases too.
constexpr float Force = 100.0f;
constexpr float Radius = 5.0f;
// Used both as the frame length in OneStep() and as the time factor in PushedSpeed(), so the
// expected speeds hold only while one frame of this length contains one physics step.
constexpr float Step = 0.02f;

/// Remembers a body's velocity in the frame step, after that frame's physics step, so a
/// body that is being destroyed at the end of the frame can still be read.
class VelocityProbe final : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> body;
  // Stays zero until an Update finds the body, and keeps the last reading once the reference no
  // longer does.
  Vec3 seen{0.0f};
  void Update() override {
    if (body) seen = body->Velocity();
  }
};

/// A charge stuck to a storey that blasts elsewhere the moment the storey shatters.
class ChainedCharge final : public C4 {
 public:
  engine::Ref<WeaponBase> bomb;
  Vec3 at{0.0f};
  // The nested blast runs inside this call, so when a shatter triggers it the outer blast is still
  // in the middle of its own work. Without a bomb this is a plain C4.
  void Detonate() override {
    C4::Detonate();
    if (bomb) bomb->Blast(at);
  }
};

class BlastTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    // The list is static and would carry entries over from one test to the next; the block tests
    // count it from empty.
    CombineShatterMesh::_pieceRigidbodies.clear();
    // The blast tests look pieces up through DebrisManager::Instance, so a manager has to be in
    // the world before the first blast.
    World().CreateObject("DebrisManager").AddComponent<DebrisManager>();
  }
  void TearDown() override {
    CombineShatterMesh::_pieceRigidbodies.clear();
    WeaponTest::TearDown();
  }

  // Builds the charge directly in the world rather than taking it from the pool. Tests may still
  // change the returned charge's force, radius, mask or debris template, as long as they do so
  // before calling Blast().
  Charge& ChargeAt(const Vec3& position) {
    engine::GameObject& go = World().CreateObject("Charge");
    go.transform().SetPosition(position);
    auto& charge = go.AddComponent<Charge>();
    charge.ExplosionForce = Force;
    charge.BlastRadius = Radius;
    return charge;
  }
  /// Speed one physics step gives a body of mass 1 pushed `pushes` times from `distance`.
  static float PushedSpeed(int pushes, float distance) { return pushes * Force * (1.0f - distance / Radius) * Step; }
  /// Runs one frame holding exactly one physics step.
  void OneStep() { Frames(1, Step); }

  // Plain pointers to components the world owns; they are only good while the objects exist, which
  // is why tests that lose the piece read its speed through a probe.
  struct Storey {
    BuildingBlock* block;
    engine::Rigidbody* piece;
  };
  /// An intact storey on layer 10 at the origin whose pre-broken copy holds one piece at
  /// `pieceOffset`; with `withPart`, a second collider on a child on layer 26.
  Storey StoreyAt(const Vec3& pieceOffset, bool withPart, const Vec3& position = Vec3{0.0f}) {
    // The copy waits elsewhere (under its spawner) until the shatter moves it to the block.
    engine::GameObject& shattered = World().CreateObject("StoreyShattered");
    // 30 units away is well outside the blast radius of 5, so a piece can only be pushed or
    // removed after the shatter has brought the copy to the block.
    shattered.transform().SetPosition({30.0f, 5.0f, 0.0f});
    engine::GameObject& piece = World().CreateObject("Piece", &shattered.transform());
    piece.SetLayer(Layers::BuildingPiece);
    // The offset is local, so after the move the piece sits at the storey's position plus this
    // offset. That sum is the distance the expected speed is worked out from.
    piece.transform().SetLocalPosition(pieceOffset);
    piece.AddComponent<engine::BoxCollider>().SetSize(Vec3{0.5f});
    auto& pieceBody = piece.AddComponent<engine::Rigidbody>();
    piece.AddComponent<PieceRigidbody>()._rigidbody = &pieceBody;

    engine::GameObject& storey = World().CreateObject("Storey");
    storey.SetLayer(Layers::BuildingBlock);
    storey.transform().SetPosition(position);
    storey.AddComponent<engine::BoxCollider>().SetSize({3.0f, 1.0f, 1.0f});
    storey.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    // The balcony spans z = -1.5 to -0.5, inside the reach of a blast at the origin, so the blast
    // meets two colliders that belong to the same block.
    if (withPart) {
      engine::GameObject& part = World().CreateObject("Balcony", &storey.transform());
      part.SetLayer(Layers::BlockPart);
      part.transform().SetLocalPosition({0.0f, 0.0f, -1.0f});
      part.AddComponent<engine::BoxCollider>().SetSize({3.0f, 0.2f, 1.0f});
    }
    auto& block = storey.AddComponent<BuildingBlock>();
    // Has to be set before the Awake() call below, which looks for the pieces in this copy.
    block._shatteredBlock = &shattered;
    block.Awake();  // finds the piece while the copy is shown, as the city's set-up does
    shattered.SetActive(false);
    return {&block, &pieceBody};
  }
  // Lives in the template scene, since the pool makes its copies from it; tests then count the
  // copies left in the queue under the name "Debris".
  GfxEffect& DebrisTemplate() {
    engine::GameObject& go = engine::SceneManager::Templates().CreateObject("Debris");
    auto& effect = go.AddComponent<GfxEffect>();
    effect._timeBeforeRecycle = -1.0f;
    return effect;
  }
  // The probe sits on an object of its own, so it goes on updating when the body's object is
  // destroyed.
  VelocityProbe& Probe(engine::Rigidbody& body) {
    auto& probe = World().CreateObject("Probe").AddComponent<VelocityProbe>();
    probe.body = &body;
    return probe;
  }
};

// No body or block is placed near the charge, so the water's gain can't depend on the blast having
// hit something.
TEST_F(BlastTest, NothingInReachStillPushesTheWaterWithTenTimesTheForce) {
  // Five water points from x = -2 to 2 over a flat ground strip.
  auto strip = [] {
    auto mesh = std::make_shared<engine::Mesh>();
    for (int i = -2; i <= 2; ++i) {
      mesh->vertices.push_back({static_cast<float>(i), 0.0f, 0.0f});
      mesh->colors.push_back(engine::Color(1.0f, 0.0f, 0.0f));
    }
    return mesh;
  };
  World().BeginBuild();
  engine::GameObject& ground = World().CreateObject("Ground");
  ground.AddComponent<engine::MeshRenderer>().mesh = strip();
  ground.AddComponent<TerrainDeform>();
  engine::GameObject& waterObject = World().CreateObject("Water", &ground.transform());
  waterObject.AddComponent<engine::MeshRenderer>().mesh = strip();
  auto& water = waterObject.AddComponent<TerrainWater>();
  ground.AddComponent<TerrainModify>();
  World().EndBuild();
  water.WaterActivate();
  ASSERT_EQ(water.pointLenth, 5);

  Charge& charge = ChargeAt({0.0f, 0.0f, 0.0f});
  charge.ExplosionForce = 5.0f;
  charge.BlastRadius = 4.0f;
  charge.Blast({0.0f, 0.0f, 0.0f});

  // Each point gains (1 - d / range) x intensity x the water's step; intensity 50 = 5 x 10.
  for (int i = 0; i < water.pointLenth; ++i) {
    // The points lie on the x axis and the blast is at the origin, so the distance is simply |x|.
    const float d = std::abs(water.PointVertex(i).x);
    // For example, the point at x = 1 gains (1 - 1 / 4) x 50 = 37.5 times the water's step, and
    // the ones at x = -2 and 2 gain 25 times it.
    EXPECT_NEAR(water.densityInteractions[static_cast<size_t>(i)], (1.0f - d / 4.0f) * 50.0f * water.deltaTime, 1e-4f)
        << "point at x = " << water.PointVertex(i).x;
  }
}

struct BlockCase {
  // Becomes part of the googletest name, so it must be unique within its suite and free of spaces
  // and punctuation. The same goes for the other case tables.
  const char* name;
  bool withPart;
  int pushes;
};

class BlockBlastTest : public BlastTest, public ::testing::WithParamInterface<BlockCase> {};

// The first collider met shatters the block and brings the piece to x = 2; each collider of the
// block then counts as one push. The block alone gives a speed of 1.2, and block plus balcony
// gives 2.4.
TEST_P(BlockBlastTest, ShattersOnceAndPushesThePiecesOncePerCollider) {
  const BlockCase& c = GetParam();
  Storey storey = StoreyAt({2.0f, 0.0f, 0.0f}, c.withPart);
  ChargeAt({0.0f, 0.0f, 0.0f}).Blast({0.0f, 0.0f, 0.0f});

  EXPECT_TRUE(storey.block->_shattered);
  EXPECT_FALSE(storey.block->gameObject().ActiveSelf());
  EXPECT_EQ(CombineShatterMesh::_pieceRigidbodies.size(), 1u) << "a second shatter would register the piece again";
  OneStep();
  EXPECT_NEAR(storey.piece->Velocity().x, PushedSpeed(c.pushes, 2.0f), 0.02f);
  // Piece and blast are at the same height, so the push has no vertical part.
  EXPECT_NEAR(storey.piece->Velocity().y, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Colliders, BlockBlastTest,
                         ::testing::Values(BlockCase{"BlockOnly", false, 1}, BlockCase{"BlockAndPart", true, 2}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct ReachCase {
  const char* name;
  bool reachedTwice;
  // Pushes left over after the removal: the first reach removes the piece without pushing it, so
  // two reaches leave one push.
  int pushes;
};

class PieceReachTest : public BlastTest, public ::testing::WithParamInterface<ReachCase> {};

// The piece lands 0.5 from the blast, close enough to be removed. With the balcony the block is
// reached a second time in the same blast, and the piece, still present until the frame ends, gets
// one push of 100 x 0.9 x 0.02 = 1.8.
TEST_P(PieceReachTest, APieceIsRemovedTheFirstTimeAndPushedAfterwards) {
  const ReachCase& c = GetParam();
  GfxEffect& debris = DebrisTemplate();
  Storey storey = StoreyAt({0.5f, 0.0f, 0.0f}, c.reachedTwice);
  // Attached before the blast, because the piece is gone by the time OneStep() returns.
  VelocityProbe& probe = Probe(*storey.piece);
  Charge& charge = ChargeAt({0.0f, 0.0f, 0.0f});
  charge._debrisPsTemplate = &debris;
  charge.Blast({0.0f, 0.0f, 0.0f});

  EXPECT_TRUE(storey.piece->gameObject().IsDestroying());
  // One entry even when the piece is reached twice, so a removal is recorded only the first time.
  ASSERT_EQ(charge._destroyedPieces.size(), 1u);
  EXPECT_EQ(charge._destroyedPieces[0].Get(), &storey.piece->gameObject());
  // One copy has left the queue and not come back. A second effect for the second reach would make
  // it two fewer.
  EXPECT_EQ(PoolManager::QueuedCount("Debris"), static_cast<size_t>(pool->_initialPoolSize - 1))
      << "one debris effect";
  OneStep();
  EXPECT_NEAR(probe.seen.x, PushedSpeed(c.pushes, 0.5f), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Reach, PieceReachTest,
                         ::testing::Values(ReachCase{"Once", false, 0}, ReachCase{"Twice", true, 1}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct DisintegrateCase {
  const char* name;
  int layer;
  float distance;
  bool removed;
};

class DisintegrateTest : public BlastTest, public ::testing::WithParamInterface<DisintegrateCase> {};

// With a radius of 5 the limit lies at a distance of 1 and includes it: a body at 1.0 goes, while
// one at 1.01 stays and gains 100 x (1 - 1.01 / 5) x 0.02 = 1.596. The layer matters as well,
// since a body on layer 12 is pushed even at 0.5.
TEST_P(DisintegrateTest, BodiesAtTheRadiusOnPieceLayersAreRemovedOthersPushed) {
  const DisintegrateCase& c = GetParam();
  engine::GameObject& box = Box("Body", {c.distance, 0.0f, 0.0f}, c.layer);
  auto& body = *box.GetComponent<engine::Rigidbody>();
  VelocityProbe& probe = Probe(body);
  ChargeAt({0.0f, 0.0f, 0.0f}).Blast({0.0f, 0.0f, 0.0f});

  EXPECT_EQ(box.IsDestroying(), c.removed);
  OneStep();
  // Removal takes the place of the push, so a removed body must show no speed at all.
  EXPECT_NEAR(probe.seen.x, c.removed ? 0.0f : PushedSpeed(1, c.distance), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Radius, DisintegrateTest,
    ::testing::Values(DisintegrateCase{"DefaultLayerAtTheRadius", 0, 1.0f, true},
                      DisintegrateCase{"DefaultLayerJustBeyond", 0, 1.01f, false},
                      DisintegrateCase{"PieceLayerInside", Layers::BuildingPiece, 0.5f, true},
                      DisintegrateCase{"GroundLayerInside", 12, 0.5f, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Calls CheckDisintegrate() directly, without a blast or a physics query, so only the layer and
// the distance decide. A true result tells the caller that the body has been dealt with.
TEST_F(BlastTest, OnlyPiecesDefaultAndBlockBodiesCanDisintegrate) {
  Charge& charge = ChargeAt({0.0f, 0.0f, 0.0f});
  EXPECT_FALSE(charge.CheckDisintegrate(nullptr, Vec3{0.0f}));
  for (int layer = 0; layer < 32; ++layer) {
    // Balloons follow a rule of their own and need a Balloon component, so they are checked after
    // the loop.
    if (layer == Layers::Balloon) continue;
    engine::GameObject& box = Box("Body", {0.2f, 0.0f, 0.0f}, layer);
    const bool removable = layer == 0 || layer == 9 || layer == 10;
    EXPECT_EQ(charge.CheckDisintegrate(box.GetComponent<engine::Rigidbody>(), Vec3{0.0f}), removable) << "layer " << layer;
    EXPECT_EQ(box.IsDestroying(), removable) << "layer " << layer;
  }
  // 9 units is beyond the blast radius, which shows that distance plays no part for a balloon once
  // it is handed to the check.
  engine::GameObject& balloon = Box("Balloon", {9.0f, 0.0f, 0.0f}, Layers::Balloon);
  balloon.AddComponent<Balloon>();
  EXPECT_TRUE(charge.CheckDisintegrate(balloon.GetComponent<engine::Rigidbody>(), Vec3{0.0f}))
      << "a balloon is damaged, wherever it is, and never pushed";
  EXPECT_FLOAT_EQ(balloon.GetComponent<Balloon>()->hp, 0.0f);
  EXPECT_FALSE(balloon.IsDestroying());
}

// At 3 units the piece is too far away to be removed, so it survives the blast and has to be
// registered. The registry is keyed by the game object and holds a reference to its body.
TEST_F(BlastTest, APieceFoundOnceIsKeptInTheDebrisRegistry) {
  engine::GameObject& piece = Box("Piece", {3.0f, 0.0f, 0.0f}, Layers::BuildingPiece);
  ChargeAt({0.0f, 0.0f, 0.0f}).Blast({0.0f, 0.0f, 0.0f});
  const auto& pieces = DebrisManager::Instance->_buildingPieces;
  auto it = pieces.find(&piece);
  ASSERT_NE(it, pieces.end());
  EXPECT_EQ(it->second.Get(), piece.GetComponent<engine::Rigidbody>());
}

struct CarCase {
  const char* name;
  float x;
  Vec3 size;
  float hpAfter;
};

class CarBlastTest : public BlastTest, public ::testing::WithParamInterface<CarCase> {};

// Starting from 4 hit points, a car at x = 3 ends with 4 - (3 - 5) = 6, and one at x = 6 with 4 -
// (6 - 5) = 3. The second car is 4 units wide, so its side at x = 4 is within reach although its
// origin is not.
TEST_P(CarBlastTest, DamageIsDistanceMinusRadiusAndTheCarIsThrownUpwards) {
  const CarCase& c = GetParam();
  engine::GameObject& go = Box("Car", {c.x, 0.0f, 0.0f}, Layers::Car, true, c.size);
  Car& car = go.AddComponent<Car>();
  ASSERT_FLOAT_EQ(car._hp, 4.0f);
  ChargeAt({0.0f, 0.0f, 0.0f}).Blast({0.0f, 0.0f, 0.0f});

  EXPECT_TRUE(car._carImpacted);
  EXPECT_NEAR(car._hp, c.hpAfter, 1e-4f);
  OneStep();
  const Vec3 v = go.GetComponent<engine::Rigidbody>()->Velocity();
  // The direction is only checked for the car whose origin is inside the radius; for the other one
  // the hit points are the whole test.
  if (c.x < Radius) {
    EXPECT_GT(v.y, 0.05f) << "pushed from a point one unit below the blast";
    EXPECT_GT(v.x, 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Origin, CarBlastTest,
                         ::testing::Values(CarCase{"OriginInside", 3.0f, Vec3{1.0f}, 6.0f},
                                           CarCase{"OriginOutside", 6.0f, Vec3{4.0f, 1.0f, 1.0f}, 3.0f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct SiteCase {
  const char* name;
  bool withBody;
};

class SAMSiteBlastTest : public BlastTest, public ::testing::WithParamInterface<SiteCase> {};

// A site with a body is treated like any other body and pushed by both blasts, reaching 2 x 1.2 =
// 2.4. A site without one is destroyed by the first blast, and the second must not raise the
// game's count again.
TEST_P(SAMSiteBlastTest, OnlyASiteWithoutABodyIsDestroyedAndOnlyOnce) {
  const SiteCase& c = GetParam();
  Game& game = World().CreateObject("Game").AddComponent<Game>();
  engine::GameObject& go = Box("SAMSite", {2.0f, 0.0f, 0.0f}, Layers::SAMSite, c.withBody);
  SAMSite& site = go.AddComponent<SAMSite>();
  // The site is counted as found during this frame, so it has to run before the blasts.
  Frames(1, Step);
  EXPECT_EQ(game.SAMSitesFound, 1);

  Charge& charge = ChargeAt({0.0f, 0.0f, 0.0f});
  charge.Blast({0.0f, 0.0f, 0.0f});
  charge.Blast({0.0f, 0.0f, 0.0f});  // a second blast in the same frame

  EXPECT_EQ(site.alive, c.withBody);
  EXPECT_EQ(go.IsDestroying(), !c.withBody);
  EXPECT_EQ(game.SAMSitesDestroyed, c.withBody ? 0 : 1);
  // The other case has no Rigidbody to read a speed from.
  if (c.withBody) {
    OneStep();
    EXPECT_NEAR(go.GetComponent<engine::Rigidbody>()->Velocity().x, PushedSpeed(2, 2.0f), 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Body, SAMSiteBlastTest,
                         ::testing::Values(SiteCase{"WithBody", true}, SiteCase{"WithoutBody", false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct BalloonCase {
  const char* name;
  float hp;
  bool popped;
};

class BalloonBlastTest : public BlastTest, public ::testing::WithParamInterface<BalloonCase> {};

// Ten hit points drop to 0, which pops the balloon and returns it to the pool; 25 drop to 15 and
// it stays alive. The surviving balloon shows that the missing push is not just a result of its
// leaving play.
TEST_P(BalloonBlastTest, ABalloonTakesTenDamageAndIsNeverPushed) {
  const BalloonCase& c = GetParam();
  engine::GameObject& go = Box("Balloon", {4.0f, 0.0f, 0.0f}, Layers::Balloon);
  Balloon& balloon = go.AddComponent<Balloon>();
  balloon.hp = c.hp;
  VelocityProbe& probe = Probe(*go.GetComponent<engine::Rigidbody>());
  ChargeAt({0.0f, 0.0f, 0.0f}).Blast({0.0f, 0.0f, 0.0f});

  EXPECT_NEAR(balloon.hp, c.hp - 10.0f, 1e-5f);
  EXPECT_EQ(balloon.alive, !c.popped);
  EXPECT_EQ(balloon.InPool(), c.popped);
  OneStep();
  EXPECT_EQ(probe.seen, Vec3{0.0f});
}

INSTANTIATE_TEST_SUITE_P(HitPoints, BalloonBlastTest,
                         ::testing::Values(BalloonCase{"Fresh", 10.0f, true}, BalloonCase{"Tough", 25.0f, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// The inner blast starts while the outer one is still going through its hits, so it fails if both
// keep their results in one shared list that the inner blast overwrites.
TEST_F(BlastTest, ABlastSetOffByAShatterLeavesTheOuterBlastsResultsAlone) {
  // Two storeys carry charges that blast far away when their storey shatters; whichever
  // the first blast meets first, the rest of its list must still be its own.
  std::vector<Storey> storeys{StoreyAt({0.0f, 0.0f, 0.0f}, false, {0.0f, 2.0f, 0.0f}),
                              StoreyAt({0.0f, 0.0f, 0.0f}, false, {0.0f, -2.0f, 0.0f})};
  // Eight bodies 45 degrees apart (0.785 rad) on a circle of radius 3: far enough out not to be
  // removed, and each due the same speed of 0.8.
  std::vector<engine::Rigidbody*> near;
  for (int i = 0; i < 8; ++i)
    near.push_back(Box("Near", {3.0f * std::cos(0.785f * i), 3.0f * std::sin(0.785f * i), 0.0f}, 0)
                       .GetComponent<engine::Rigidbody>());
  // The twelve boxes run from x = 40 to 46.6, all within 5 units of the second charge, so the
  // inner blast has plenty of results of its own. They are far out of the first blast's reach.
  for (int i = 0; i < 12; ++i) Box("Far", {40.0f + 0.6f * i, 0.0f, 2.0f}, 0);
  Charge& second = ChargeAt({43.0f, 0.0f, 2.0f});
  for (Storey& storey : storeys) {
    // Made a child of the storey, so that the shatter finds the charge and sets it off.
    auto& charge = World().CreateObject("C4", &storey.block->transform()).AddComponent<ChainedCharge>();
    charge.bomb = &second;
    charge.at = {43.0f, 0.0f, 2.0f};
  }

  ChargeAt({0.0f, 0.0f, 0.0f}).Blast({0.0f, 0.0f, 0.0f});
  for (Storey& storey : storeys) EXPECT_TRUE(storey.block->_shattered);
  OneStep();
  // The bodies fly off in different directions, so the length of the velocity is compared. A body
  // skipped would read 0, and one pushed twice 1.6.
  for (engine::Rigidbody* body : near)
    EXPECT_NEAR(glm::length(body->Velocity()), PushedSpeed(1, 3.0f), 0.02f) << "every body of the first blast, once";
}

TEST_F(BlastTest, BodiesOutsideTheMaskAreLeftAlone) {
  engine::GameObject& box = Box("Body", {2.0f, 0.0f, 0.0f}, 3);
  Charge& charge = ChargeAt({0.0f, 0.0f, 0.0f});
  // Every layer bit is set except bit 3, the layer of the box. At this distance a body inside the
  // mask would have gained 1.2.
  charge._blastHitLayerMask = ~(1 << 3);
  charge.Blast({0.0f, 0.0f, 0.0f});
  OneStep();
  EXPECT_EQ(box.GetComponent<engine::Rigidbody>()->Velocity(), Vec3{0.0f});
}

struct RecycleCase {
  const char* name;
  float delay;
  bool backAtOnce;
};

class RecycleDelayTest : public WeaponTest, public ::testing::WithParamInterface<RecycleCase> {};

// The limit is strict: 0.0009 s still returns inside the Recycle() call, while exactly 0.001 s
// goes through the delayed path and is back one frame later.
TEST_P(RecycleDelayTest, ADelayBelowAMillisecondReturnsAtOnce) {
  const RecycleCase& c = GetParam();
  engine::GameObject& go = engine::SceneManager::Templates().CreateObject("Charge");
  go.AddComponent<Charge>()._delayRecycling = c.delay;
  Frames(1);
  Charge* copy = pool->NewObject(*go.GetComponent<Charge>(), Vec3{0.0f}, engine::QuatIdentity);
  ASSERT_NE(copy, nullptr);
  copy->Recycle();
  // Must be read before the next frame runs, because after it both cases look the same.
  EXPECT_EQ(copy->InPool(), c.backAtOnce);
  Frames(1);
  EXPECT_TRUE(copy->InPool()) << "back by the next frame either way";
}

INSTANTIATE_TEST_SUITE_P(Delay, RecycleDelayTest,
                         ::testing::Values(RecycleCase{"None", 0.0f, true}, RecycleCase{"JustBelow", 0.0009f, true},
                                           RecycleCase{"AtTheBoundary", 0.001f, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// The first flash raises the light from 0 to 3. A second would make it 6, above the ceiling of 5,
// so it is dropped whole: the value stays at 3 and is not topped up to 5.
TEST_F(WeaponTest, TheSkyFlashCarriesTheWeaponsColourAndCeiling) {
  SkyChanger::_lightIntensityAdd = 0.0f;
  engine::GameObject& go = World().CreateObject("Firework");
  Charge& charge = go.AddComponent<Charge>();
  charge._lightIntensity = 3.0f;
  charge._maxIntensity = 5.0f;
  charge._skyColour = engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
  charge.SetSkyColour();
  EXPECT_FLOAT_EQ(SkyChanger::_lightIntensityAdd, 3.0f);
  EXPECT_EQ(SkyChanger::_lightColourAdd, charge._skyColour);
  charge.SetSkyColour();
  EXPECT_FLOAT_EQ(SkyChanger::_lightIntensityAdd, 3.0f) << "a second flash would pass the ceiling";
  // These values are static and outlive the world, so they are put back for later tests. The
  // checks above are EXPECTs, so a failure still gets here.
  SkyChanger::_lightIntensityAdd = 0.0f;
  SkyChanger::_lightColourAdd = engine::Color(0, 0, 0, 0);
}

}  // namespace

namespace {

// Each case spoils one number and keeps the others usable, so it is that number alone that has to
// stop the blast.
TEST_F(BlastTest, ABlastWithANumberThatIsNotFiniteIsIgnored) {
  const float nan = std::nanf("");
  const float inf = INFINITY;
  struct Case {
    const char* name;
    Vec3 centre;
    float force, radius;
  } cases[] = {
      {"centre at nan", {nan, 0.0f, 0.0f}, Force, Radius},
      {"nan force", {0.0f, 0.0f, 0.0f}, nan, Radius},
      {"infinite radius", {0.0f, 0.0f, 0.0f}, Force, inf},
      {"infinite force", {0.0f, 0.0f, 0.0f}, inf, Radius},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same layout in which a normal blast shatters the block, so an intact block means the
    // blast did nothing.
    Storey storey = StoreyAt({2.0f, 0.0f, 0.0f}, false);
    // Otherwise the message logged by an earlier case would satisfy the check for this one.
    engine::Log::ClearCaptured();
    Charge& charge = ChargeAt({0.0f, 0.0f, 0.0f});
    charge.ExplosionForce = c.force;
    charge.BlastRadius = c.radius;
    charge.Blast(c.centre);
    EXPECT_FALSE(storey.block->_shattered);
    EXPECT_TRUE(engine::Log::Contains("not finite"));
    OneStep();
    EXPECT_EQ(storey.piece->Velocity(), Vec3(0.0f));
    // Clears the storey away before the next case builds another in the same place; the extra step
    // lets the destruction finish.
    World().Destroy(storey.block->gameObject());
    OneStep();
  }
}

}  // namespace
