// City figures: how long each city takes to build behind the black screen, and a whole
// city shattering at once in the densest city, simulated for 10 s.
// CITY_TIMELINE=1 prints the bodies every half second; CITY_SECONDS=N simulates N seconds.
#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/Bench.h"
#include "content/city/CityTemplates.h"
#include "engine/base/RunStats.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Device.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/city/BuildingBlock.h"
#include "game/city/BuildingSpawner.h"
#include "game/city/CombineShatterMesh.h"
#include "game/core/OneTimeSetup.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr int DensestCity = 0;  // downtown: the most storeys and pieces
constexpr float CrumbleForce = 2000.0f;
constexpr int LiveBodyGoal = 1500;
constexpr float CrumbleRadius = 6.0f;

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

/// Loads the preview of city `index` with a fixed seed; returns the milliseconds until
/// the last building is finished (the black screen lifts).
double LoadCity(int index, int* frames = nullptr) {
  engine::SceneManager::Active().Clear(false);
  engine::FrameLoop::Reset();
  CombineShatterMesh::_pieceRigidbodies.clear();
  BuildingSpawner::_spawnBuildingsQueued = 0;
  engine::Random::InitState(static_cast<std::uint32_t>(1000 + index));
  OneTimeSetup::SetSeedOverride(static_cast<std::uint32_t>(index));
  const auto start = std::chrono::steady_clock::now();
  engine::SceneManager::LoadSceneNow("CityPreview");
  int i = 0;
  while (i < 600) {
    engine::FrameLoop::RunFrame(Frame);
    ++i;
    if (!BuildingSpawner::HasSpawnBuildingsQueued()) break;
  }
  if (frames) *frames = i;
  return Ms(start, std::chrono::steady_clock::now());
}

void CityFigures() {
  engine::Device::SetScreenSize(1280, 720);
  // The first load of a city also builds its templates (storeys and their Voronoi copies).
  for (int t = 0; t < static_cast<int>(CityTemplates::CityNames().size()); ++t) {
    int frames = 0;
    const double ms = LoadCity(t * 3, &frames);
    bench::Report("city", "build_ms." + std::to_string(t), ms, "ms");
    bench::Report("city", "build_frames." + std::to_string(t), frames, "frames");
  }

  // The densest city, every block shattered at once, 10 s of play.
  LoadCity(DensestCity);
  for (int i = 0; i < 30; ++i) engine::FrameLoop::RunFrame(Frame);  // settle
  const double rssBefore = engine::RunStats::PeakRssMb();
  int blocks = 0;
  // Each block is shattered and its pieces pushed out from its middle, as a blast does.
  for (BuildingBlock* b : engine::SceneManager::Active().FindObjectsOfType<BuildingBlock>()) {
    const engine::Vec3 centre = b->transform().Position() + engine::Vec3{0.3f, 1.2f, -0.4f};
    b->Shatter(0);
    for (auto& body : b->_childRigidbodies)
      if (body) body->AddExplosionForce(CrumbleForce, centre, CrumbleRadius, 0.0f, engine::ForceMode::Force);
    ++blocks;
  }
  std::vector<double> steps, passes;
  auto* merger = engine::SceneManager::Active().FindObjectOfType<CombineShatterMesh>();
  int peakBodies = 0;
  int awakeAt8s = -1;
  double lastOverGoal = 0.0;  // seconds after the collapse the live bodies were last over the goal
  const bool timeline = std::getenv("CITY_TIMELINE") != nullptr;
  // The merger's passes are run here on its own schedule (every half second) so that each
  // can be timed; a frame's figure includes the pass that ran in it.
  if (merger) merger->CancelInvoke();
  const int passEvery = merger ? static_cast<int>(std::lround(merger->_repeatCheckDelay / Frame)) : 0;
  const int collapseFrames = std::getenv("CITY_SECONDS") ? static_cast<int>(std::atof(std::getenv("CITY_SECONDS")) / Frame) : 600;
  for (int frame = 0; frame < collapseFrames; ++frame) {
    const auto a = std::chrono::steady_clock::now();
    engine::FrameLoop::RunFrame(Frame);
    double ms = Ms(a, std::chrono::steady_clock::now());
    if (merger && passEvery > 0 && frame % passEvery == passEvery - 1) {
      const auto p = std::chrono::steady_clock::now();
      merger->CombineShatteredMesh();
      const double pass = Ms(p, std::chrono::steady_clock::now());
      passes.push_back(pass);
      ms += pass;
    }
    steps.push_back(ms);
    const int bodies = engine::Physics::BodyCount();
    peakBodies = std::max(peakBodies, bodies);
    const double t = static_cast<double>(frame + 1) * Frame;
    if (awakeAt8s < 0 && t >= 8.0) awakeAt8s = engine::Physics::AwakeBodyCount();
    if (bodies >= LiveBodyGoal) lastOverGoal = t;
    if (timeline && frame % 30 == 29) {
      int slow = 0, mid = 0, fast = 0;
      for (engine::Rigidbody* b : engine::SceneManager::Active().FindObjectsOfType<engine::Rigidbody>()) {
        const float v = glm::length(b->Velocity()), w = glm::length(b->AngularVelocity());
        (v < 0.15f && w < 0.2f ? slow : (v < 0.8f && w < 1.0f ? mid : fast)) += 1;
      }
      std::printf("t=%.1f bodies=%d awake=%d loose=%zu frame_ms=%.2f slow=%d mid=%d fast=%d\n", t, bodies,
                  engine::Physics::AwakeBodyCount(), CombineShatterMesh::_pieceRigidbodies.size(), ms, slow, mid, fast);
    }
  }
  double baked = 0.0;
  for (engine::MeshRenderer* r : engine::SceneManager::Active().FindObjectsOfType<engine::MeshRenderer>())
    if (r->gameObject().name == "mesh" && r->mesh) baked += static_cast<double>(r->mesh->vertices.size());
  bench::Report("city", "collapse.blocks", blocks, "blocks");
  bench::Report("city", "collapse.step_ms_median", Percentile(steps, 0.5), "ms");
  bench::Report("city", "collapse.step_ms_p99", Percentile(steps, 0.99), "ms");
  bench::Report("city", "collapse.peak_bodies", peakBodies, "bodies");
  bench::Report("city", "collapse.awake_bodies_at_8s", awakeAt8s, "bodies");
  bench::Report("city", "collapse.bodies_after_10s", engine::Physics::BodyCount(), "bodies");
  bench::Report("city", "collapse.baked_vertices_after_10s", baked, "vertices");
  bench::Report("city", "collapse.loose_pieces_after_10s", static_cast<double>(CombineShatterMesh::_pieceRigidbodies.size()), "pieces");
  bench::Report("city", "collapse.last_over_1500_bodies_at", lastOverGoal, "s");
  bench::Report("city", "collapse.merge_pass_ms_p99", Percentile(passes, 0.99), "ms");
  bench::Report("city", "collapse.peak_rss_mb", std::max(rssBefore, engine::RunStats::PeakRssMb()), "MB");
  engine::SceneManager::Active().Clear(false);
  CombineShatterMesh::_pieceRigidbodies.clear();
  engine::Physics::ResetSettings();
}

BENCH_GROUP("city", CityFigures);

}  // namespace
