/*
 * Digs, raises, presses and generates ground, then compares the heights in terrainDensity, the
 * mesh colours and the collider with worked-out values. Heights are indexed by entry and colours
 * by mesh vertex, with deformVerts leading from one to the other; EntryAt finds the entry for an
 * x. Edits start from PlainGround, level at Flat, while the valley and coast tests take MakeGround
 * and record its heights before GenerateTerrain reshapes them. The last two tests reach the ground
 * through Game and TerrainModify instead of calling it directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Mesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/Game.h"
#include "game/core/Layers.h"
#include "tests/game/terrain/TerrainFixture.h"

namespace {

using engine::Vec3;

struct CraterCase {
  const char* name;
  float intensity, range;
  float centreHeight;   // expected height at x = 0 afterwards
  float untouchedFrom;  // entries at least this far (x-y plane) keep their height
};

class CraterTest : public TerrainTest, public ::testing::WithParamInterface<CraterCase> {};

TEST_P(CraterTest, DigsTheExpectedProfileAndStaysInBounds) {
  const CraterCase& c = GetParam();
  TerrainDeform& ground = PlainGround();
  const std::vector<float> before = ground.terrainDensity;
  const Vec3 point{0.0f, Flat, 0.0f};
  ground.DamageTerrain(point, c.intensity, c.range);

  EXPECT_NEAR(ground.terrainDensity[static_cast<size_t>(EntryAt(ground, 0.0f))], c.centreHeight, 1e-4f);
  for (size_t i = 0; i < before.size(); ++i) {
    const float h = ground.terrainDensity[i];
    EXPECT_GE(h, 1.0f);
    EXPECT_LE(h, 30.0f);
    const Vec3 v = ground.DeformVertex(static_cast<int>(i));
    // Measures from the height before the dig, because v is read after it. On level ground the
    // second term is 0 and the distance is simply the offset in x.
    const float d = std::hypot(v.x - point.x, before[i] - point.y);
    if (d >= c.untouchedFrom) {
      EXPECT_EQ(h, before[i]) << "entry " << i;
    }
  }
}

// Intensity is the depth at the centre and range the radius: 4 leaves Flat - 4, while 100 is cut
// off at height 1. With range 0 the untouched distance is 0 as well, so the whole ground must stay
// equal.
INSTANTIATE_TEST_SUITE_P(Craters, CraterTest,
                         ::testing::Values(CraterCase{"RangeZeroChangesNothing", 50.0f, 0.0f, Flat, 0.0f},
                                           CraterCase{"Ordinary", 4.0f, 6.0f, Flat - 4.0f, 6.0f},
                                           CraterCase{"DeeperThanTheGroundStopsAtOne", 100.0f, 6.0f, 1.0f, 6.0f}),
                         [](const ::testing::TestParamInfo<CraterCase>& p) { return std::string(p.param.name); });

TEST_F(TerrainTest, ColliderFollowsEveryCrater) {
  TerrainDeform& ground = PlainGround();
  Frames(1);
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({0.0f, 40.0f, 0.0f}, {0, -1, 0}, hit, 100.0f, Layers::Mask(Layers::Ground)));
  EXPECT_NEAR(hit.point.y, Flat, 0.01f);

  // No frame runs between this dig and the raycasts, so DamageTerrain has to update the collider
  // before it returns. The ray at x = 20 lies outside the range of 6 and must still hit the old
  // height.
  ground.DamageTerrain({0.0f, Flat, 0.0f}, 5.0f, 6.0f);
  ASSERT_TRUE(engine::Physics::Raycast({0.0f, 40.0f, 0.0f}, {0, -1, 0}, hit, 100.0f, Layers::Mask(Layers::Ground)));
  EXPECT_NEAR(hit.point.y, Flat - 5.0f, 0.01f);
  ASSERT_TRUE(engine::Physics::Raycast({20.0f, 40.0f, 0.0f}, {0, -1, 0}, hit, 100.0f, Layers::Mask(Layers::Ground)));
  EXPECT_NEAR(hit.point.y, Flat, 0.01f);
}

TEST_F(TerrainTest, RaisingLowGroundIsTenTimesFasterThanGroundTenHigh) {
  TerrainDeform& ground = PlainGround();
  const int low = EntryAt(ground, -20.0f), high = EntryAt(ground, 20.0f);
  ground.terrainDensity[static_cast<size_t>(low)] = 1.0f;
  ground.terrainDensity[static_cast<size_t>(high)] = 10.0f;
  // The two heights were written straight into the array, so the ground is refreshed before it is
  // raised.
  ground.TerrainRefresh();
  Frames(1);  // the raise reads the frame time

  ground.ModifyTerrain({-20.0f, 0.0f, 0.0f}, 0.01f);
  ground.ModifyTerrain({20.0f, 0.0f, 0.0f}, 0.01f);
  const float lowRise = ground.terrainDensity[static_cast<size_t>(low)] - 1.0f;
  const float highRise = ground.terrainDensity[static_cast<size_t>(high)] - 10.0f;
  // Stops the test before a division by zero if the high ground did not move.
  ASSERT_GT(highRise, 0.0f);
  EXPECT_NEAR(lowRise / highRise, 10.0f, 0.01f);
}

TEST_F(TerrainTest, RaisingDarkensTheEarthAndLoweringKeepsTheColours) {
  TerrainDeform& ground = PlainGround();
  Frames(1);
  const int entry = EntryAt(ground, 0.0f);
  const auto vertex = static_cast<size_t>(ground.deformVerts[static_cast<size_t>(entry)]);
  const std::vector<engine::Color> before = ground.TerrainMesh()->colors;

  // A negative strength lowers. This comes before the raise because both steps are compared with
  // the same colour copy, and raising changes it.
  ground.ModifyTerrain({0.0f, 0.0f, 0.0f}, -1.0f);
  EXPECT_LT(ground.terrainDensity[static_cast<size_t>(entry)], Flat);
  EXPECT_EQ(ground.TerrainMesh()->colors, before);

  ground.ModifyTerrain({0.0f, 0.0f, 0.0f}, 1.0f);
  EXPECT_LT(ground.TerrainMesh()->colors[vertex].r, before[vertex].r);
  EXPECT_EQ(ground.TerrainMesh()->colors[vertex].b, before[vertex].b);
}

TEST_F(TerrainTest, MonsterPressGoesToTheLimitWhateverTheBounds) {
  struct Case {
    float limit;
  };
  // Both limits lie outside the 1 to 30 that craters keep to, one below and one above.
  for (const Case c : {Case{-3.0f}, Case{40.0f}}) {
    World().Clear(false);
    TerrainDeform& ground = PlainGround();
    const int entry = EntryAt(ground, 0.0f);
    // A whole second at the centre saturates the step: the ground lands on the limit.
    ground.DamageTerrainMonster({0.0f, 0.0f, 0.0f}, {0.0f, c.limit, 0.0f}, 1.0f);
    EXPECT_FLOAT_EQ(ground.terrainDensity[static_cast<size_t>(entry)], c.limit);
    EXPECT_FLOAT_EQ(ground.terrainDensity[static_cast<size_t>(EntryAt(ground, 6.0f))], Flat);
  }
}

TEST_F(TerrainTest, BridgeValleyIsDeepestBelowTheSpanAndEndsAtDistance21) {
  TerrainDeform& ground = MakeGround();
  std::vector<Vec3> prepared;
  for (int i = 0; i < static_cast<int>(ground.deformVerts.size()); ++i) prepared.push_back(ground.DeformVertex(i));
  ground.GenerateTerrain(true, 0, false);

  int deepest = 0;
  for (size_t i = 0; i < prepared.size(); ++i) {
    const Vec3 v = prepared[i];
    const float d = std::hypot(v.x, v.y - 30.0f);
    // The height shrinks in proportion to the distance from (0, 30): a vertex at x = 0, y = 20 is
    // 10 away and drops to 20 * 10 / 21, about 9.5. At 21 the factor reaches 1, so the valley's
    // edge has no step.
    const float expected = d < 21.0f ? v.y * d / 21.0f : v.y;
    EXPECT_NEAR(ground.terrainDensity[i], expected, 1e-4f);
    // Depth here is the drop from the prepared height, not the lowest final height, since the
    // prepared ground need not be level.
    if (prepared[i].y - ground.terrainDensity[i] > prepared[static_cast<size_t>(deepest)].y - ground.terrainDensity[static_cast<size_t>(deepest)])
      deepest = static_cast<int>(i);
  }
  EXPECT_NEAR(prepared[static_cast<size_t>(deepest)].x, 0.0f, 0.01f);
  // The valley is darkened (red), not the ground beyond it.
  const auto& colours = ground.TerrainMesh()->colors;
  EXPECT_LT(colours[static_cast<size_t>(ground.deformVerts[static_cast<size_t>(EntryAt(ground, 0.0f))])].r, 1.0f);
  EXPECT_EQ(colours[static_cast<size_t>(ground.deformVerts[static_cast<size_t>(EntryAt(ground, 30.0f))])].r, 1.0f);
}

TEST_F(TerrainTest, CoastScalesEveryHeightAndMarksTheShoreOnlyBelowOne) {
  TerrainDeform& ground = MakeGround();
  // Above 1 on the left, below on the right.
  ground.coastalTerrain = engine::Curve::Linear(0.0f, 1.2f, 1.0f, 0.6f);
  std::vector<Vec3> prepared;
  for (int i = 0; i < static_cast<int>(ground.deformVerts.size()); ++i) prepared.push_back(ground.DeformVertex(i));
  ground.GenerateTerrain(false, 3, true);

  const auto& colours = ground.TerrainMesh()->colors;
  for (size_t i = 0; i < prepared.size(); ++i) {
    // Maps x from -50..50 to 0..1 on the curve. At x = 0 the curve gives 0.9, so the ground keeps
    // 90% of its height; the factor passes 1 near x = -16.7.
    const float a = ground.coastalTerrain.Evaluate(prepared[i].x / 100.0f + 0.5f);
    EXPECT_NEAR(ground.terrainDensity[i], a * prepared[i].y, 1e-4f);
    const float blue = colours[static_cast<size_t>(ground.deformVerts[i])].b;
    if (a < 1.0f) {
      // Blue is full once the factor is 0.0125 below 1, which this curve reaches about two units
      // past the crossing.
      EXPECT_NEAR(blue, std::min(1.0f, (1.0f - a) * 80.0f), 1e-4f);
    } else {
      EXPECT_EQ(blue, 0.0f);
    }
  }
  EXPECT_EQ(ground.MaterialIndex(), 3);
}

TEST_F(TerrainTest, GameChoosesTheVariantThroughItsTerrainSeam) {
  struct Case {
    int city;
    bool valley, shore;
    int material;
  };
  // The valley city shares material 0 with a plain one, so the variant has to be recognised by its
  // centre height and shore colour as well.
  for (const Case c : {Case{0, false, false, 0}, Case{4, false, false, 2}, Case{7, true, false, 0},
                       Case{13, false, false, 1}, Case{22, false, true, 3}}) {
    World().Clear(false);
    Game& game = World().CreateObject("Game").AddComponent<Game>();
    TerrainDeform& ground = AddTerrainToPlayScene(World());
    ASSERT_EQ(game.terrain.Get(), &ground);
    game.GenerateTerrain(c.city);

    const float centre = ground.terrainDensity[static_cast<size_t>(EntryAt(ground, 0.0f))];
    EXPECT_EQ(centre < 14.0f, c.valley) << "city " << c.city;
    const auto& colours = ground.TerrainMesh()->colors;
    const float shoreBlue = colours[static_cast<size_t>(ground.deformVerts[static_cast<size_t>(EntryAt(ground, 45.0f))])].b;
    EXPECT_EQ(shoreBlue > 0.5f, c.shore) << "city " << c.city;
    EXPECT_EQ(ground.MaterialIndex(), c.material) << "city " << c.city;
  }
}

TEST_F(TerrainTest, ModifierScalesCratersAsBombsAskForThem) {
  PlainGround();
  TerrainModify* modify = TerrainModify::Instance.Get();
  ASSERT_NE(modify, nullptr);
  TerrainDeform& ground = *modify->terrainDeform;
  // Force 1000 and radius 8: 2 deep at the centre, nothing from 4 out.
  modify->DamageTerrain({0.0f, Flat, 0.0f}, 1000.0f, 8.0f);
  // The fall-off is linear: 2 deep at the centre, half of that at x = 2, and nothing at x = 4,
  // which is half the radius asked for.
  EXPECT_NEAR(ground.terrainDensity[static_cast<size_t>(EntryAt(ground, 0.0f))], Flat - 2.0f, 1e-4f);
  EXPECT_NEAR(ground.terrainDensity[static_cast<size_t>(EntryAt(ground, 2.0f))], Flat - 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(ground.terrainDensity[static_cast<size_t>(EntryAt(ground, 4.0f))], Flat);
}

}  // namespace
