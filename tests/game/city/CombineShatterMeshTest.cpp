// The merger: which pieces are baked, how many per pass, and the 64000-vertex split.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/game/city/CityFixture.h"

namespace {

// Each test registers pieces in the static `_pieceRigidbodies`, turns and puts them to sleep with
// `Rest`, then calls `CombineShatteredMesh` directly and inspects the registry, the pieces and the
// combined meshes. Only the last test leaves the call to the merger's own timer.
class CombineShatterMeshTest : public CityTest {
 protected:
  /// Puts a piece to sleep turned by `degrees` about z from its laid-out rotation.
  static void Rest(PieceRigidbody& piece, float degrees) {
    // With the laid-out rotation set to identity, the angle the merger measures is exactly
    // `degrees`. Sleep comes last so that the body ends asleep whatever the rotation change does
    // to it.
    piece._originalRot = engine::QuatIdentity;
    piece._rigidbody->SetRotation(engine::Euler(0.0f, 0.0f, degrees));
    piece._rigidbody->Sleep();
  }
  // An inactive object or a disabled renderer both count as hidden. An active piece must still
  // have its renderer, because the result is dereferenced unchecked.
  static bool Shown(PieceRigidbody& piece) {
    return piece.gameObject().ActiveSelf() && piece.gameObject().GetComponent<engine::MeshRenderer>()->Enabled();
  }
  // Combined meshes are recognised by the object name "mesh" alone. Callers rely on the search
  // order: `front()` is taken as the oldest mesh and `back()` as the newest.
  std::vector<engine::MeshRenderer*> CombinedMeshes() {
    std::vector<engine::MeshRenderer*> out;
    for (engine::MeshRenderer* r : World().FindObjectsOfType<engine::MeshRenderer>())
      if (r->gameObject().name == "mesh") out.push_back(r);
    return out;
  }
};

TEST_F(CombineShatterMeshTest, OnlyPiecesThatTurnedPastTheMarginAndSleepAreBaked) {
  // 20 degrees stays and 21 is baked, so the margin itself does not count as turned. The 90-degree
  // case shows that turning is not enough while the body is awake.
  struct Case {
    float degrees;
    bool asleep;
    bool baked;
  } cases[] = {{30.0f, true, true}, {10.0f, true, false}, {20.0f, true, false}, {21.0f, true, true}, {90.0f, false, false}};
  CombineShatterMesh& merger = Merger();
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees << " degrees, asleep " << c.asleep);
    // The registry is static and an unbaked piece stays in it, so the 10-degree piece would
    // otherwise make the `empty()` check of a later case fail.
    CombineShatterMesh::_pieceRigidbodies.clear();
    PieceRigidbody& piece = Piece({0.0f, 20.0f, 0.0f});
    Frames(1);
    Rest(piece, c.degrees);
    if (!c.asleep) piece._rigidbody->WakeUp();
    // Checked before the pass, since baking takes away the body whose sleep state counts here.
    ASSERT_EQ(piece.IsRestingAfterMoved(), c.baked);
    merger.CombineShatteredMesh();
    EXPECT_EQ(CombineShatterMesh::_pieceRigidbodies.empty(), c.baked);
    EXPECT_EQ(Shown(piece), !c.baked) << "a baked piece is hidden";
    EXPECT_EQ(piece._rigidbody.Get() == nullptr, c.baked) << "a baked piece loses its body";
    EXPECT_TRUE(piece.gameObject().GetComponent<engine::Collider>()) << "and keeps its collider";
  }
}

TEST_F(CombineShatterMeshTest, FifteenHundredRestingPiecesAreBakedOverTwoPasses) {
  CombineShatterMesh& merger = Merger();
  std::vector<PieceRigidbody*> pieces;
  // A grid of 50 columns and 30 rows, 6 vertices a piece. The first pass takes 1000 pieces, giving
  // 6000 vertices and leaving 500 registered; the second adds their 3000 for 9000.
  for (int i = 0; i < 1500; ++i) pieces.push_back(&Piece({static_cast<float>(i % 50), 20.0f + static_cast<float>(i / 50), 0.0f}, 6));
  Frames(1);
  for (PieceRigidbody* p : pieces) Rest(*p, 45.0f);
  merger.CombineShatteredMesh();
  EXPECT_EQ(CombineShatterMesh::_pieceRigidbodies.size(), 500u);
  EXPECT_EQ(CombinedMeshes().front()->mesh->vertices.size(), 6000u);
  merger.CombineShatteredMesh();
  EXPECT_TRUE(CombineShatterMesh::_pieceRigidbodies.empty());
  EXPECT_EQ(CombinedMeshes().front()->mesh->vertices.size(), 9000u);
}

TEST_F(CombineShatterMeshTest, DeletedPiecesLeaveTheRegistryOnTheNextPass) {
  CombineShatterMesh& merger = Merger();
  PieceRigidbody& gone = Piece({0.0f, 20.0f, 0.0f});
  PieceRigidbody& stays = Piece({3.0f, 20.0f, 0.0f});
  Frames(1);
  // The frame after `Destroy` lets the removal finish, so the pass meets a registry entry whose
  // piece is gone. The other piece was never put to rest and must keep its entry.
  World().Destroy(gone.gameObject());
  Frames(1);
  merger.CombineShatteredMesh();
  ASSERT_EQ(CombineShatterMesh::_pieceRigidbodies.size(), 1u);
  EXPECT_EQ(CombineShatterMesh::_pieceRigidbodies[0].Get(), &stays);
}

TEST_F(CombineShatterMeshTest, ThePieceThatCrossesTheLimitOpensTheNextMesh) {
  // A piece opens a new mesh when adding it would bring the count to 64000 or more. Three pieces
  // of 20000 make 60000 and the fourth would make 80000, so it starts the next mesh. 1000 + 63000
  // is exactly 64000 and already splits, while 63000 + 500 stays together and the following 800
  // does not fit.
  struct Case {
    int alreadyBaked;              // vertices in the combined mesh before the pass
    std::vector<int> pieces;       // vertices of each resting piece, in registry order
    std::vector<size_t> expected;  // vertices of each combined mesh afterwards, oldest first
  } cases[] = {
      {0, {20000, 20000, 20000, 20000}, {60000, 20000}},
      {0, {30000, 30000, 30000, 30000, 30000}, {60000, 60000, 30000}},
      {63000, {500, 800}, {63500, 800}},
      {0, {1000, 63000}, {1000, 63000}},
      {0, {100, 200}, {300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.alreadyBaked << " + " << c.pieces.size() << " pieces");
    // Combined meshes of the previous case would be counted by `CombinedMeshes`, so the world is
    // emptied along with the registry.
    World().Clear(false);
    CombineShatterMesh::_pieceRigidbodies.clear();
    CombineShatterMesh& merger = Merger();
    merger._bakeVertexBudget = 0;  // every piece in one pass
    // Vertices baked earlier count towards the limit, so the mesh is filled before the pass runs.
    merger._shatteredBuildingMF->mesh = MeshOf(c.alreadyBaked);
    std::vector<PieceRigidbody*> pieces;
    // The pass walks the registry from its end, so the last registered piece goes first.
    for (size_t i = c.pieces.size(); i-- > 0;) pieces.push_back(&Piece({static_cast<float>(i) * 2.0f, 20.0f, 0.0f}, c.pieces[i]));
    Frames(1);
    for (PieceRigidbody* p : pieces) Rest(*p, 45.0f);
    merger.CombineShatteredMesh();
    auto meshes = CombinedMeshes();
    ASSERT_EQ(meshes.size(), c.expected.size());
    for (size_t i = 0; i < meshes.size(); ++i) {
      EXPECT_EQ(meshes[i]->mesh->vertices.size(), c.expected[i]) << "mesh " << i;
      if (i > 0) {
        EXPECT_EQ(meshes[i]->SharedMaterial(), meshes[0]->SharedMaterial());
      }
    }
    EXPECT_EQ(merger._shatteredBuildingMF.Get(), meshes.back()) << "the newest mesh takes over";
  }
}

TEST_F(CombineShatterMeshTest, BakedTrianglesStayWhereThePieceLay) {
  CombineShatterMesh& merger = Merger();
  // With this offset, vertices stored in world coordinates without conversion to the merger's
  // space would end up 5 m off.
  merger.transform().SetPosition({5.0f, 0.0f, 0.0f});  // the merger need not sit at the origin
  PieceRigidbody& piece = Piece({2.0f, 20.0f, 1.0f}, 3);
  Frames(1);
  Rest(piece, 90.0f);
  // Taken after the turn and before the pass, while the piece still has its final pose and its
  // mesh.
  const engine::Vec3 expected = piece.transform().TransformPoint(piece.gameObject().GetComponent<engine::MeshRenderer>()->mesh->vertices[1]);
  merger.CombineShatteredMesh();
  auto* combined = merger._shatteredBuildingMF.Get();
  ASSERT_EQ(combined->mesh->vertices.size(), 3u);
  EXPECT_NEAR(glm::distance(combined->transform().TransformPoint(combined->mesh->vertices[1]), expected), 0.0f, 1e-4f);
  // A second pass re-adds the old triangles without moving them.
  PieceRigidbody& next = Piece({-2.0f, 20.0f, 1.0f}, 3);
  Frames(1);
  Rest(next, 90.0f);
  merger.CombineShatteredMesh();
  // Vertices 0 to 2 now belong to the new piece and 3 to 5 to the old one, so the old vertex 1 is
  // found at 3 + 1 = 4.
  ASSERT_EQ(combined->mesh->vertices.size(), 6u);
  // The new piece comes first, the earlier triangles after it.
  EXPECT_NEAR(glm::distance(combined->transform().TransformPoint(combined->mesh->vertices[4]), expected), 0.0f, 1e-4f);
}

TEST_F(CombineShatterMeshTest, APieceWithoutAMeshSlotEndsThePassEarly) {
  // Messages captured earlier could otherwise satisfy the search at the end.
  engine::Log::ClearCaptured();
  CombineShatterMesh& merger = Merger();
  // The names give the order of the walk, which starts at the registry's end: `first` is
  // registered last, and `bare` stops the pass before `last` is merged.
  PieceRigidbody& last = Piece({0.0f, 20.0f, 0.0f}, 3);
  PieceRigidbody& bare = Piece({2.0f, 20.0f, 0.0f}, 3);
  PieceRigidbody& first = Piece({4.0f, 20.0f, 0.0f}, 3);
  World().DestroyImmediate(*bare.gameObject().GetComponent<engine::MeshRenderer>());
  Frames(1);
  for (PieceRigidbody* p : {&last, &bare, &first}) Rest(*p, 45.0f);
  merger.CombineShatteredMesh();
  EXPECT_EQ(merger._shatteredBuildingMF->mesh->vertices.size(), 3u) << "only the piece before the bare one";
  EXPECT_FALSE(Shown(first));
  EXPECT_TRUE(Shown(last)) << "gathered after it: static and unbaked";
  // Losing its body without being merged shows that bodies are removed while gathering, before the
  // missing mesh slot ends the pass.
  EXPECT_FALSE(last._rigidbody);
  bool logged = false;
  for (const auto& line : engine::Log::Captured()) logged = logged || line.text == "originalMeshIndex != combine.Length -1";
  EXPECT_TRUE(logged);
}

TEST_F(CombineShatterMeshTest, PassesRunEveryPeriodFromTheMergersCreation) {
  engine::GameObject& go = World().CreateObject("CombineShatterMesh");
  auto& r = World().CreateObject("mesh", &go.transform()).AddComponent<engine::MeshRenderer>();
  r.mesh = std::make_shared<engine::Mesh>();
  auto& merger = go.AddComponent<CombineShatterMesh>();
  merger._shatteredBuildingMF = &r;
  PieceRigidbody& piece = Piece({0.0f, 20.0f, 0.0f});
  Frames(1);
  Rest(piece, 45.0f);
  // With the frame above this makes 21 frames of 1/60 s. The piece is already turned and asleep,
  // so only the timer keeps it registered.
  Frames(20);  // 0.35 s: before the first pass
  EXPECT_EQ(CombineShatterMesh::_pieceRigidbodies.size(), 1u);
  // 33 frames in all, 0.55 s, which leaves room for one pass at 0.5 s.
  Frames(12);  // past 0.5 s
  EXPECT_TRUE(CombineShatterMesh::_pieceRigidbodies.empty());
}

}  // namespace
