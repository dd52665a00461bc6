// The shared blast: one Blast of radius 8 among 1,000 loose pieces and 50 intact storeys
// (each with a pre-broken copy of six pieces), in a fresh world per run.
#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/Bench.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "game/city/BuildingBlock.h"
#include "game/city/CombineShatterMesh.h"
#include "game/city/DebrisManager.h"
#include "game/city/PhysicsUtility.h"
#include "game/city/PieceRigidbody.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/weapons/base/WeaponBase.h"

namespace {

using engine::Vec3;

constexpr int LoosePieces = 1000;
// Ten buildings of five storeys make 50 blocks, whose hidden copies hold 300 pieces besides the
// loose ones.
constexpr int Buildings = 10;
constexpr int Storeys = 5;
constexpr int PiecesPerStorey = 6;
constexpr int Runs = 15;
const Vec3 Centre{0.0f, 4.0f, 0.0f};

// Supplies only an empty Initialise, so the Blast being timed is the one inherited from
// WeaponBase.
class BenchCharge final : public WeaponBase {
 public:
  void Initialise() override {}
};

// Makes one 0.4-sized box with a body. The position is local to the parent when there is one,
// otherwise in world space.
engine::GameObject& Piece(engine::Scene& world, const Vec3& position, engine::Transform* parent) {
  engine::GameObject& go = world.CreateObject("Piece", parent);
  go.SetLayer(Layers::BuildingPiece);
  if (parent)
    go.transform().SetLocalPosition(position);
  else
    go.transform().SetPosition(position);
  go.AddComponent<engine::BoxCollider>().SetSize(Vec3{0.4f});
  auto& body = go.AddComponent<engine::Rigidbody>();
  go.AddComponent<PieceRigidbody>()._rigidbody = &body;
  return go;
}

/// Builds the street, lets the bodies join the world, and returns the charge at the centre.
BenchCharge& BuildStreet(engine::Scene& world) {
  world.CreateObject("PoolManager").AddComponent<PoolManager>();
  world.CreateObject("DebrisManager").AddComponent<DebrisManager>();
  // Rows of 40 make a wall 25 rows high: piece 999 lands in column 39 of row 24, at x 15.2 and y
  // 19.6. The 0.8 spacing leaves gaps of 0.4 between boxes, so none touch at the start.
  for (int i = 0; i < LoosePieces; ++i)
    Piece(world, {-16.0f + 0.8f * static_cast<float>(i % 40), 0.4f + 0.8f * static_cast<float>(i / 40), 0.0f}, nullptr);

  for (int b = 0; b < Buildings; ++b)
    for (int s = 0; s < Storeys; ++s) {
      // Buildings stand at x from -22.5 to 22.5, and storeys one unit high stack from y 0.5 to
      // 4.5. At z 1.5 and one unit deep, they stay clear of the loose wall at z 0.
      const Vec3 at{-22.5f + 5.0f * static_cast<float>(b), 0.5f + static_cast<float>(s), 1.5f};
      engine::GameObject& shattered = world.CreateObject("StoreyShattered");
      shattered.transform().SetPosition(at);
      // Two rows of three, local to the copy: piece 4 sits at x -0.2, y 0.25.
      for (int p = 0; p < PiecesPerStorey; ++p)
        Piece(world, {-1.0f + 0.8f * static_cast<float>(p % 3), p < 3 ? -0.25f : 0.25f, 0.0f}, &shattered.transform());
      engine::GameObject& storey = world.CreateObject("Storey");
      storey.SetLayer(Layers::BuildingBlock);
      storey.transform().SetPosition(at);
      storey.AddComponent<engine::BoxCollider>().SetSize({3.0f, 1.0f, 1.0f});
      // Kinematic bodies aren't moved by forces or gravity, so the intact storeys hold their
      // places.
      storey.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
      auto& block = storey.AddComponent<BuildingBlock>();
      block._shatteredBlock = &shattered;
      block.Awake();  // lists the pieces while the copy is shown, as the city's set-up does
      shattered.SetActive(false);
    }

  engine::GameObject& go = world.CreateObject("Nuke");
  go.transform().SetPosition(Centre);
  auto& charge = go.AddComponent<BenchCharge>();
  charge.ExplosionForce = 50.0f;
  charge.BlastRadius = 8.0f;
  engine::FrameLoop::RunFrame(0.02f);
  return charge;
}

// Rebuilds the street for each run because a blast changes it, and times the Blast call alone;
// building and counting stay outside the clock.
void Blast() {
  engine::Scene& world = engine::SceneManager::Active();
  // Without gravity the loose wall doesn't fall during the frame that BuildStreet runs, so each
  // blast meets the same layout. ResetSettings follows at the end.
  engine::Physics::SetGravity(Vec3{0.0f});
  std::vector<double> times;
  int inReach = 0;
  for (int run = 0; run < Runs; ++run) {
    world.Clear(false);
    engine::FrameLoop::Reset();
    // This list is static rather than part of the scene, so it is emptied by hand to keep one
    // run's pieces out of the next.
    CombineShatterMesh::_pieceRigidbodies.clear();
    BenchCharge& charge = BuildStreet(world);
    // Counted before the blast with the charge's own mask and radius; the figure reported is that
    // of the last run.
    inReach = PhysicsUtility::OverlapSphere(Centre, charge.BlastRadius, charge._blastHitLayerMask);
    const auto start = std::chrono::steady_clock::now();
    charge.Blast(Centre);
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  world.Clear(false);
  CombineShatterMesh::_pieceRigidbodies.clear();
  engine::Physics::ResetSettings();
  // With 15 runs the middle index is 7, the eighth smallest time.
  std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
  bench::Report("blast", "us_per_blast", times[times.size() / 2], "us");
  bench::Report("blast", "colliders_in_reach", inReach, "colliders");
}

BENCH_GROUP("blast", Blast);

}  // namespace
