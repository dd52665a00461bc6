// The voxel slab: every marching-squares configuration against the tables, the slab's side
// walls, the brush, and bodies that fall into a dug hole and rest on a built mound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/terrain/MSLookupTables.h"
#include "game/terrain/VoxelTerrain.h"
#include "tests/game/terrain/TerrainFixture.h"

namespace {

using engine::Vec3;

class VoxelTerrainTest : public TerrainTest {
 protected:
  VoxelTerrain& Slab(int x, int y) {
    engine::GameObject& go = World().CreateObject("VoxelTerrain");
    go.AddComponent<engine::MeshCollider>();
    auto& t = go.AddComponent<VoxelTerrain>();
    t.dimensions = {x, y, 1};
    t.Setup();
    return t;
  }
  /// Sets every sample: -1 (solid) where `solid` says so, +1 (air) elsewhere.
  template <class F>
  static void Fill(VoxelTerrain& t, F solid) {
    for (int x = 0; x <= t.dimensions[0]; ++x)
      for (int y = 0; y <= t.dimensions[1]; ++y) t.density[static_cast<size_t>(t.GetIndex(x, y))] = solid(x, y) ? -1.0f : 1.0f;
  }
};

// One cell, each of the sixteen corner configurations: the triangles the table lists, each
// point where the table puts it; crossings three quarters of the way from the solid corner
// (densities -1 and +1 against the iso level 0.5).
TEST_F(VoxelTerrainTest, EveryCellConfigurationMakesTheTablesTriangles) {
  VoxelTerrain& t = Slab(1, 1);
  for (int configuration = 0; configuration < 16; ++configuration) {
    SCOPED_TRACE(configuration);
    for (int k = 0; k < 4; ++k) {
      const auto& c = MSLookupTables::CornerTableInt[static_cast<size_t>(k)];
      t.density[static_cast<size_t>(t.GetIndex(c[0], c[1]))] = (configuration >> k) & 1 ? -1.0f : 1.0f;
    }
    t.ClearData();
    t.PopulateVoxels();
    EXPECT_EQ(t.row, configuration);
    const int expected = MSLookupTables::TriangleCount(configuration);
    ASSERT_EQ(t.triangles.size(), static_cast<size_t>(expected * 3));
    const auto& points = MSLookupTables::TriangleTable[static_cast<size_t>(configuration)];
    for (int i = 0; i < expected * 3; ++i) {
      const int p = points[static_cast<size_t>(i)];
      engine::Vec2 want{MSLookupTables::PointTable[static_cast<size_t>(p)][0], MSLookupTables::PointTable[static_cast<size_t>(p)][1]};
      if (p % 2 == 1) {
        const auto& e = MSLookupTables::EdgeIndexes[static_cast<size_t>((p - 1) / 2)];
        const auto& a = MSLookupTables::CornerTableInt[static_cast<size_t>(e[0])];
        const auto& b = MSLookupTables::CornerTableInt[static_cast<size_t>(e[1])];
        const bool aSolid = (configuration >> e[0]) & 1;
        const engine::Vec2 solid = aSolid ? engine::Vec2{a[0], a[1]} : engine::Vec2{b[0], b[1]};
        const engine::Vec2 air = aSolid ? engine::Vec2{b[0], b[1]} : engine::Vec2{a[0], a[1]};
        ASSERT_NE(aSolid, static_cast<bool>((configuration >> e[1]) & 1)) << "an edge point only on a crossing edge";
        want = solid + (air - solid) * 0.75f;
      }
      const Vec3 got = t.vertices[t.triangles[static_cast<size_t>(i)]];
      EXPECT_NEAR(got.x, want.x, 1e-6f) << "point " << p;
      EXPECT_NEAR(got.y, want.y, 1e-6f) << "point " << p;
      EXPECT_EQ(got.z, 0.0f);
    }
  }
  t.ClearData();
}

TEST_F(VoxelTerrainTest, TheStartingFieldPutsTheSurfaceAtGridHeightSevenAndAHalf) {
  VoxelTerrain& t = Slab(8, 12);
  const engine::Mesh& m = *t.CurrentMesh();
  float top = -1e9f;
  for (const Vec3& v : m.vertices)
    if (v.z == 0.0f) top = std::max(top, v.y);
  EXPECT_FLOAT_EQ(top, 7.5f - t.offset.y);
  EXPECT_EQ(t.offset, (engine::Vec2{4.0f, 6.0f}));
}

TEST_F(VoxelTerrainTest, EmptyAndFullFieldsMakeNothingAndABorderedSlab) {
  VoxelTerrain& t = Slab(4, 3);
  Fill(t, [](int, int) { return false; });
  engine::Log::ClearCaptured();
  t.OnTerrainGenerate();
  EXPECT_TRUE(t.CurrentMesh()->vertices.empty());
  EXPECT_TRUE(engine::Log::Contains("vertices length 0 colours length 0"));

  Fill(t, [](int, int) { return true; });
  t.OnTerrainGenerate();
  const engine::Mesh& m = *t.CurrentMesh();
  // Two triangles a cell on the front, two a border edge on the walls: (4 + 3) * 2 border edges.
  EXPECT_EQ(m.Triangles().size() / 3, static_cast<size_t>(4 * 3 * 2 + 2 * (4 + 3) * 2));
  // Each border corner has one back vertex, made once though two wall edges share it.
  size_t back = 0;
  for (const Vec3& v : m.vertices) back += v.z == VoxelTerrain::Depth ? 1 : 0;
  EXPECT_EQ(back, static_cast<size_t>(2 * (4 + 3)));
  std::set<std::tuple<float, float, float>> unique;
  for (const Vec3& v : m.vertices) unique.insert({v.x, v.y, v.z});
  EXPECT_EQ(unique.size(), m.vertices.size()) << "no vertex made twice";
}

TEST_F(VoxelTerrainTest, TheBrushStaysInRangeAndMovesTheCentreByAQuarter) {
  VoxelTerrain& t = Slab(16, 16);
  Fill(t, [](int, int) { return false; });
  const int centre = t.GetIndex(8, 8);
  t.density[static_cast<size_t>(centre)] = 0.0f;
  const auto three = static_cast<size_t>(t.GetIndex(11, 8)), five = static_cast<size_t>(t.GetIndex(13, 8));
  const float shadeThree = t.terrainColour[three], shadeFive = t.terrainColour[five];
  t.ChangeTerrain({0.0f, 0.0f, 0.0f}, -1);  // grid (8, 8) is the object's origin
  EXPECT_FLOAT_EQ(t.density[static_cast<size_t>(centre)], -0.25f);
  EXPECT_FLOAT_EQ(t.density[three], 1.0f) << "beyond the reshaping radius of 2";
  EXPECT_FLOAT_EQ(t.terrainColour[three], shadeThree - 0.025f) << "building darkens out to 4";
  EXPECT_FLOAT_EQ(t.terrainColour[five], shadeFive);
  const float dugShade = t.terrainColour[static_cast<size_t>(centre)];
  t.ChangeTerrain({0.0f, 0.0f, 0.0f}, 1);
  EXPECT_FLOAT_EQ(t.terrainColour[static_cast<size_t>(centre)], dugShade) << "digging leaves the shade";
  for (int i = 0; i < 50; ++i) t.ChangeTerrain({0.0f, 0.0f, 0.0f}, 1);
  for (float d : t.density) {
    EXPECT_GE(d, -1.0f);
    EXPECT_LE(d, 1.0f);
  }
  EXPECT_FLOAT_EQ(t.density[static_cast<size_t>(centre)], 1.0f);
}

// A box resting on the slab falls into a hole dug under it; one dropped on a built mound
// comes to rest on top of it, above the untouched surface.
TEST_F(VoxelTerrainTest, ABodyFallsIntoADugHoleAndRestsOnABuiltMound) {
  VoxelTerrain& t = Slab(32, 16);
  const float surface = 7.5f - t.offset.y;
  auto box = [&](float x, float y) -> engine::Rigidbody& {
    engine::GameObject& go = World().CreateObject("Crate");
    go.transform().SetPosition({x, y, 2.0f});
    go.AddComponent<engine::BoxCollider>().SetSize(Vec3{1.0f});
    return go.AddComponent<engine::Rigidbody>();
  };
  engine::Rigidbody& resting = box(-6.0f, surface + 0.6f);
  Frames(60, 0.02f);
  EXPECT_NEAR(resting.transform().Position().y, surface + 0.5f, 0.1f) << "it stands on the surface";
  // Dig a pit two units wide and four deep under it.
  for (int step = 0; step < 8; ++step)
    for (float x = -7.5f; x <= -4.5f; x += 0.5f)
      for (float y = surface; y >= surface - 4.0f; y -= 1.0f) t.ChangeTerrain({x, y, 0.0f}, 1);
  t.OnTerrainGenerate();
  Frames(90, 0.02f);
  EXPECT_LT(resting.transform().Position().y, surface - 2.0f) << "it fell into the hole";
  EXPECT_GT(resting.transform().Position().y, -t.offset.y) << "and stays inside the slab's pit";

  // Build a mound three units high.
  for (int step = 0; step < 8; ++step)
    for (float y = surface; y <= surface + 3.0f; y += 0.5f) t.ChangeTerrain({6.0f, y, 0.0f}, -1);
  t.OnTerrainGenerate();
  engine::Rigidbody& dropped = box(6.0f, surface + 8.0f);
  Frames(150, 0.02f);
  EXPECT_GT(dropped.transform().Position().y, surface + 2.0f) << "it rests on the mound";
  EXPECT_LT(glm::length(dropped.Velocity()), 0.2f);
}

}  // namespace

#include "engine/render/MeshRenderer.h"
#include "game/terrain/VoxelWater.h"

namespace {

// The water block fills samples 21 to 29 across and 21 to 24 up; its edges cross half-way
// to the dry samples beside it. A grid too small for it holds only the part inside.
TEST_F(VoxelTerrainTest, VoxelWaterDrawsItsBlockAndOnlyWhatFitsTheGrid) {
  struct Case {
    const char* name;
    int x, y;
    float minX, maxX, minY, maxY;  // in grid units
    int cutCorners;                // block corners inside the grid: marching squares cuts each by 1/8
  };
  const Case cases[] = {{"the whole block", 40, 30, 20.5f, 29.5f, 20.5f, 24.5f, 4},
                        {"a grid cut at 25 x 22", 25, 22, 20.5f, 25.0f, 20.5f, 22.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& go = World().CreateObject("VoxelWater");
    go.AddComponent<engine::MeshRenderer>();
    auto& w = go.AddComponent<VoxelWater>();
    w.dimensions = {c.x, c.y, 1};
    Frames(1);
    const engine::Mesh& m = *w.CurrentMesh();
    ASSERT_FALSE(m.vertices.empty());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, area = 0.0f;
    for (const Vec3& v : m.vertices) {
      minX = std::min(minX, v.x + w.offset.x), maxX = std::max(maxX, v.x + w.offset.x);
      minY = std::min(minY, v.y + w.offset.y), maxY = std::max(maxY, v.y + w.offset.y);
    }
    const auto& t = m.Triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      const Vec3 a = m.vertices[t[i]], b = m.vertices[t[i + 1]], d = m.vertices[t[i + 2]];
      area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    EXPECT_FLOAT_EQ(minX, c.minX);
    EXPECT_FLOAT_EQ(maxX, c.maxX);
    EXPECT_FLOAT_EQ(minY, c.minY);
    EXPECT_FLOAT_EQ(maxY, c.maxY);
    EXPECT_NEAR(area, (c.maxX - c.minX) * (c.maxY - c.minY) - 0.125f * static_cast<float>(c.cutCorners), 1e-3f)
        << "a solid block, no holes";
    const size_t before = m.vertices.size();
    Frames(1);
    EXPECT_EQ(w.CurrentMesh()->vertices.size(), before) << "rebuilt the same every frame";
    World().DestroyImmediate(go);
  }
}

}  // namespace
