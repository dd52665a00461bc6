// Rubble on the ground: fast pieces do not pass through it, piles settle and are baked while
// their neighbours still move, and what was baked still holds what lands on it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Random.h"
#include "engine/physics/MeshCollider.h"
#include "game/core/Layers.h"
#include "tests/game/city/CityFixture.h"

namespace {

class DebrisSettlingTest : public CityTest {
 protected:
  /// A flat static triangle strip at y = 0, as thin as the game's ground.
  void Ground() {
    auto mesh = std::make_shared<engine::Mesh>();
    const int cells = 20;
    for (int i = 0; i <= cells; ++i) {
      const float x = -20.0f + 2.0f * static_cast<float>(i);
      mesh->vertices.push_back({x, 0.0f, -3.0f});
      mesh->vertices.push_back({x, 0.0f, 3.0f});
    }
    for (int i = 0; i < cells; ++i) {
      const auto a = static_cast<std::uint32_t>(2 * i);
      for (std::uint32_t v : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) mesh->Triangles().push_back(v);
    }
    mesh->RecalculateBounds();
    engine::GameObject& go = World().CreateObject("Ground");
    go.SetLayer(Layers::Ground);
    go.AddComponent<engine::MeshCollider>().SetSharedMesh(mesh);
  }

  /// A cube of `size` metres, built like the game's pieces: a convex hull, a body with the
  /// rubble's sleep thresholds, a `PieceRigidbody`, registered with the merger.
  PieceRigidbody& Rubble(const engine::Vec3& at, float size, const engine::Quat& rotation = engine::QuatIdentity) {
    auto mesh = std::make_shared<engine::Mesh>();
    const float h = size * 0.5f;
    for (int i = 0; i < 8; ++i) mesh->vertices.push_back({i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h});
    const std::uint32_t faces[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    mesh->Triangles().assign(std::begin(faces), std::end(faces));
    mesh->RecalculateBounds();
    engine::GameObject& go = World().CreateObject("Piece");
    go.SetLayer(Layers::BuildingPiece);
    go.transform().SetPosition(at);
    go.transform().SetRotation(rotation);
    go.AddComponent<engine::MeshRenderer>().mesh = mesh;
    auto& collider = go.AddComponent<engine::MeshCollider>();
    collider.SetSharedMesh(mesh);
    collider.SetConvex(true);
    collider.SetFriction(0.8f);
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetDrag(0.4f);
    body.SetAngularDrag(2.0f);
    body.SetSleepThresholds(0.8f, 1.0f);
    auto& piece = go.AddComponent<PieceRigidbody>();
    piece._rigidbody = &body;
    CombineShatterMesh::_pieceRigidbodies.emplace_back(&piece);
    return piece;
  }

  /// Runs `seconds` of frames with a merge pass every half second.
  void Settle(CombineShatterMesh& merger, float seconds) {
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int i = 1; i <= frames; ++i) {
      Frames(1);
      if (i % 30 == 0) merger.CombineShatteredMesh();
    }
  }
};

TEST_F(DebrisSettlingTest, FastSmallPiecesDoNotPassThroughTheGround) {
  struct Case {
    float size;   // metres
    float speed;  // m/s, straight down at 1 m above the ground, turning
  } cases[] = {{0.1f, 20.0f}, {0.1f, 60.0f}, {0.25f, 30.0f}, {0.25f, 90.0f}, {0.5f, 50.0f}, {0.5f, 120.0f}, {1.0f, 150.0f}};
  Ground();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " m at " << c.speed << " m/s");
    PieceRigidbody& piece = Rubble({0.0f, 1.0f, 0.0f}, c.size, engine::Euler(30.0f, 10.0f, 45.0f));
    Frames(1);
    piece._rigidbody->SetVelocity({3.0f, -c.speed, 0.0f});
    piece._rigidbody->SetAngularVelocity({5.0f, 0.0f, 3.0f});
    float lowest = 1.0f;
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      lowest = std::min(lowest, piece.transform().Position().y);
    }
    // Its centre never goes further below the surface than a sliver of its own size.
    EXPECT_GT(lowest, -0.1f * c.size);
    EXPECT_GT(piece.transform().Position().y, 0.0f);
    World().DestroyImmediate(piece.gameObject());
    CombineShatterMesh::_pieceRigidbodies.clear();
  }
}

TEST_F(DebrisSettlingTest, SettlingPilesAreBakedAndNothingFallsThroughWhatWasBaked) {
  struct Case {
    int columns, layers;
    float size;
  } cases[] = {{3, 3, 0.5f}, {6, 2, 0.3f}, {2, 6, 0.4f}};
  Ground();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " x " << c.layers << " of " << c.size << " m");
    World().Clear(false);
    CombineShatterMesh::_pieceRigidbodies.clear();
    Ground();
    CombineShatterMesh& merger = Merger();
    engine::Random::InitState(7);
    std::vector<PieceRigidbody*> pieces;
    // Dropped in waves, tumbling, so later pieces land on pieces baked before them.
    for (int layer = 0; layer < c.layers; ++layer) {
      for (int col = 0; col < c.columns; ++col) {
        const engine::Vec3 at{static_cast<float>(col) * c.size * 1.3f, 1.0f + static_cast<float>(layer) * 0.2f, 0.0f};
        pieces.push_back(&Rubble(at, c.size, engine::Euler(engine::Random::Range(25.0f, 65.0f), 0.0f, engine::Random::Range(25.0f, 65.0f))));
      }
      Settle(merger, 1.5f);
    }
    Settle(merger, 3.0f);
    int baked = 0;
    for (PieceRigidbody* p : pieces) {
      baked += p->_rigidbody ? 0 : 1;
      EXPECT_GT(p->transform().Position().y, 0.0f) << "nothing ends below the ground";
    }
    EXPECT_GT(baked, static_cast<int>(pieces.size()) / 2) << "most pieces turned, came to rest and were baked";
    // Baked pieces keep their colliders: later ones rest on them instead of sinking in.
    for (size_t i = 0; i < pieces.size(); ++i)
      for (size_t k = i + 1; k < pieces.size(); ++k)
        EXPECT_GT(glm::distance(pieces[i]->transform().Position(), pieces[k]->transform().Position()), 0.6f * c.size)
            << "pieces " << i << " and " << k << " sank into each other";
  }
}

TEST_F(DebrisSettlingTest, APileIsBakedWhileItsLastMoverStillMoves) {
  Ground();
  CombineShatterMesh& merger = Merger();
  std::vector<PieceRigidbody*> pile;
  for (int i = 0; i < 5; ++i)
    pile.push_back(&Rubble({static_cast<float>(i) * 0.55f, 0.25f, 0.0f}, 0.5f, engine::Euler(0.0f, 0.0f, 90.0f)));
  for (PieceRigidbody* p : pile) p->_originalRot = engine::QuatIdentity;  // they lie turned
  // The mover spins in place right beside the pile, close enough to share its island.
  PieceRigidbody& mover = Rubble({-0.57f, 0.25f, 0.0f}, 0.5f);
  engine::Rigidbody* spinning = mover._rigidbody.Get();
  for (int i = 1; i <= 120; ++i) {
    spinning->SetAngularVelocity({0.0f, 3.0f, 0.0f});
    Frames(1);
    if (i % 30 == 0) merger.CombineShatteredMesh();
  }
  EXPECT_FALSE(spinning->IsSleeping());
  for (PieceRigidbody* p : pile) {
    EXPECT_FALSE(p->_rigidbody) << "baked although its island never slept";
    EXPECT_GT(p->transform().Position().y, 0.2f);
  }
  EXPECT_EQ(CombineShatterMesh::_pieceRigidbodies.size(), 1u) << "only the mover is left";
}

}  // namespace
