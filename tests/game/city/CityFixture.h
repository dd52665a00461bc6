#pragma once
#include <memory>
#include <string>

#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Templates.h"
#include "game/city/BuildingBlock.h"
#include "game/city/BuildingSpawner.h"
#include "game/city/CityController.h"
#include "game/city/CombineShatterMesh.h"
#include "game/city/PieceRigidbody.h"
#include "game/core/Layers.h"
#include "tests/game/GameTestFixture.h"

/// A clean world for the city: physics settings, the piece registry and the spawner count.
class CityTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Physics::ResetSettings();
    CombineShatterMesh::_pieceRigidbodies.clear();
    BuildingSpawner::_spawnBuildingsQueued = 0;
    CityController::_currentCity = 0;
  }
  void TearDown() override {
    GameTest::TearDown();
    CombineShatterMesh::_pieceRigidbodies.clear();
    BuildingSpawner::_spawnBuildingsQueued = 0;
    CityController::_currentCity = 0;
    engine::Physics::ResetSettings();
  }

  /// A mesh of `vertices` vertices (in triangles), for the merger.
  static std::shared_ptr<engine::Mesh> MeshOf(int vertices) {
    auto m = std::make_shared<engine::Mesh>();
    for (int i = 0; i < vertices; ++i) {
      m->vertices.push_back({static_cast<float>(i % 3) * 0.1f, static_cast<float>(i / 3) * 0.01f, 0.0f});
      m->Triangles().push_back(static_cast<std::uint32_t>(i));
    }
    return m;
  }

  /// A loose piece with a body, a collider and a mesh; registered with the merger.
  PieceRigidbody& Piece(const engine::Vec3& at, int vertices = 24) {
    engine::GameObject& go = World().CreateObject("Piece");
    go.SetLayer(Layers::BuildingPiece);
    go.transform().SetPosition(at);
    go.AddComponent<engine::MeshRenderer>().mesh = MeshOf(vertices);
    go.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3{0.5f});
    auto& body = go.AddComponent<engine::Rigidbody>();
    auto& piece = go.AddComponent<PieceRigidbody>();
    piece._rigidbody = &body;
    CombineShatterMesh::_pieceRigidbodies.emplace_back(&piece);
    return piece;
  }

  /// The merger with its first combined-mesh object; no timed passes (tests call them).
  CombineShatterMesh& Merger(int batch = 1000) {
    engine::GameObject& go = World().CreateObject("CombineShatterMesh");
    engine::GameObject& mesh = World().CreateObject("mesh", &go.transform());
    auto& r = mesh.AddComponent<engine::MeshRenderer>();
    r.mesh = std::make_shared<engine::Mesh>();
    auto& merger = go.AddComponent<CombineShatterMesh>();
    merger._repeatCheckDelay = 0.0f;
    merger._batchProcessMerge = batch;
    merger._shatteredBuildingMF = &r;
    merger.Awake();  // sizes the gathering buffer for the batch set above
    return merger;
  }

  /// An intact storey: a plain root, the block (layer 10, kinematic body, box) and its
  /// pre-broken copy of `pieces` pieces, the next-storey point on top.
  BuildingBlock& Block(const engine::Vec3& at, int pieces = 3, engine::Transform* parent = nullptr) {
    engine::GameObject& root = World().CreateObject("Storey", parent);
    root.transform().SetPosition(at);
    engine::GameObject& block = World().CreateObject("Block", &root.transform());
    block.SetLayer(Layers::BuildingBlock);
    block.AddComponent<engine::BoxCollider>().SetSize({3.0f, 1.0f, 1.0f});
    block.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    engine::GameObject& next = World().CreateObject("NextSection", &block.transform());
    next.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    engine::GameObject& shattered = World().CreateObject("Shattered", &block.transform());
    for (int i = 0; i < pieces; ++i) {
      engine::GameObject& p = World().CreateObject("Piece", &shattered.transform());
      p.SetLayer(Layers::BuildingPiece);
      p.transform().SetLocalPosition({-1.0f + static_cast<float>(i), 0.0f, 0.0f});
      p.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3{0.4f});
      auto& body = p.AddComponent<engine::Rigidbody>();
      p.AddComponent<PieceRigidbody>()._rigidbody = &body;
    }
    auto& bb = block.AddComponent<BuildingBlock>();
    bb._shatteredBlock = &shattered;
    bb._nextSection = &next.transform();
    bb.Awake();  // lists the pieces while the copy is shown
    shattered.SetActive(false);
    return bb;
  }
};
