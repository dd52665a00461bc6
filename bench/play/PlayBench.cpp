// The play scene under the heaviest shot: the nuke demo (city 0, nuke selected from the
// menu, one tap) run headless, without drawing; frame times from the tap until the
// script quits, and the peak memory of the run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Bench.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/platform/Device.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/city/CombineShatterMesh.h"
#include "game/core/OneTimeSetup.h"
#include "game/framework/Statistics/StatisticsController.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr int MaxFrames = 60 * 30;

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

void PlayFigures() {
  namespace fs = std::filesystem;
  const fs::path demo = fs::path(RUBBLETOWN_SOURCE_DIR) / "content/demos/nuke_city0.txt";
  std::string error;
  auto script = engine::Script::Load(demo.string(), error);
  if (!script) {
    std::fprintf(stderr, "play: %s\n", error.c_str());
    return;
  }
  engine::Device::SetScreenSize(1280, 720);
  engine::KeyValueStore::SetInt("City", 0);
  engine::Random::InitState(1);
  OneTimeSetup::SetSeedOverride(1u);
  engine::SceneManager::Active().Clear(false);
  engine::FrameLoop::Reset();
  engine::SceneManager::LoadSceneNow("VezazIduv");

  // The tap is the script's last event but the quit.
  double tapTime = 0.0;
  for (const engine::ScriptEvent& e : script->Events())
    if (e.command == "tap") tapTime = e.time;

  const int firedBefore = Orvane::Statistics::StatisticsController::WeaponsFired();
  engine::ScriptPlayer player(*script);
  std::vector<double> afterTap;
  double now = 0.0;
  for (int i = 0; i < MaxFrames && !player.QuitRequested(); ++i) {
    player.Advance(now);
    const auto start = std::chrono::steady_clock::now();
    engine::FrameLoop::RunFrame(Frame);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (now >= tapTime) afterTap.push_back(ms);
    now += Frame;
  }
  bench::Report("play", "nuke.frame_ms_median", Percentile(afterTap, 0.5), "ms");
  bench::Report("play", "nuke.frame_ms_p99", Percentile(afterTap, 0.99), "ms");
  // Proof that the shot went off: weapons fired and loose pieces left flying.
  bench::Report("play", "nuke.weapons_fired",
                Orvane::Statistics::StatisticsController::WeaponsFired() - firedBefore, "");
  bench::Report("play", "nuke.pieces_loose", static_cast<double>(CombineShatterMesh::_pieceRigidbodies.size()), "");
  bench::Report("play", "nuke.peak_rss_mb", engine::RunStats::PeakRssMb(), "MB");
  engine::SceneManager::Active().Clear(false);
  engine::FrameLoop::Reset();
}

}  // namespace

BENCH_GROUP("play", PlayFigures);
