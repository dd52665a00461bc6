// The play scene under every weapon demo (the weapon declarations' demos with
// `--scene VezazIduv` in the header), each run headless with its header's seed and without drawing: frame times from
// the first tap until the script quits, game time over wall time, and the peak memory. The
// traffic demo (twenty seconds of a busy road and one bomb) runs the same way.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/Bench.h"
#include "content/weapons/WeaponRegistry.h"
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

/// What a demo's second header line names: its scene and seed (`--scene NAME`, `--seed N`).
struct DemoHeader {
  std::string scene;
  std::uint32_t seed = 1;
};

DemoHeader ReadHeader(const std::filesystem::path& file) {
  DemoHeader h;
  std::ifstream in(file);
  std::string line;
  for (int i = 0; i < 4 && std::getline(in, line) && line.rfind('#', 0) == 0; ++i) {
    std::istringstream words(line);
    std::string w;
    while (words >> w) {
      if (w == "--scene") words >> h.scene;
      if (w == "--seed") words >> h.seed;
    }
  }
  return h;
}

/// Runs one demo headless without drawing, from `scene` (the play scene unless its header
/// names another); frame times from its first tap (or its first event, when it taps nowhere)
/// until the script quits, and game time over wall time for all its frames.
void RunDemo(const std::filesystem::path& file, const std::string& name, std::uint32_t seed,
             const std::string& scene = "VezazIduv") {
  std::string error;
  auto script = engine::Script::Load(file.string(), error);
  if (!script) {
    std::fprintf(stderr, "play: %s\n", error.c_str());
    return;
  }
  engine::Device::SetScreenSize(1280, 720);
  engine::KeyValueStore::DeleteAll();
  engine::KeyValueStore::SetInt("City", 0);
  engine::Random::InitState(seed);
  OneTimeSetup::SetSeedOverride(seed);
  engine::SceneManager::Active().Clear(false);
  engine::FrameLoop::Reset();
  CombineShatterMesh::_pieceRigidbodies.clear();
  engine::SceneManager::LoadSceneNow(scene);
  // Game time over wall time counts the frames, from the first: the scene's one-time build
  // (its interface and templates) is left out.
  const auto runStart = std::chrono::steady_clock::now();

  double tapTime = -1.0;
  for (const engine::ScriptEvent& e : script->Events())
    // The first shot: a tap, or the press of a weapon that is held (the particle beam).
    if ((e.command == "tap" || e.command == "down") && tapTime < 0.0) tapTime = e.time;
  // A demo that fires nothing (the settings window) is timed from its first event.
  if (tapTime < 0.0 && !script->Events().empty()) tapTime = script->Events().front().time;

  const int firedBefore = Orvane::Statistics::StatisticsController::WeaponsFired();
  engine::ScriptPlayer player(*script);
  std::vector<double> afterTap;
  double now = 0.0;
  for (int i = 0; i < MaxFrames && !player.QuitRequested(); ++i) {
    player.Advance(now);
    const auto start = std::chrono::steady_clock::now();
    engine::FrameLoop::RunFrame(Frame);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (tapTime >= 0.0 && now >= tapTime) afterTap.push_back(ms);
    now += Frame;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
  bench::Report("play", name + ".frame_ms_median", Percentile(afterTap, 0.5), "ms");
  bench::Report("play", name + ".frame_ms_p99", Percentile(afterTap, 0.99), "ms");
  bench::Report("play", name + ".realtime_factor", wall > 0.0 ? now / wall : 0.0, "x");
  // Proof that the shot went off: weapons fired and loose pieces left flying.
  bench::Report("play", name + ".weapons_fired",
                Orvane::Statistics::StatisticsController::WeaponsFired() - firedBefore, "");
  bench::Report("play", name + ".pieces_loose", static_cast<double>(CombineShatterMesh::_pieceRigidbodies.size()), "");
  bench::Report("play", name + ".peak_rss_mb", engine::RunStats::PeakRssMb(), "MB");
  engine::SceneManager::Active().Clear(false);
  engine::FrameLoop::Reset();
}

/// Every declared weapon demo of the play scene, under the name its declaration gives it
/// (nuke_city0.txt: `play.nuke.*`).
void PlayFigures() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(RUBBLETOWN_SOURCE_DIR) / "content/demos";
  for (const WeaponDeclaration& weapon : WeaponRegistry::Weapons())
    for (const WeaponDemo& demo : weapon.demos) {
      const fs::path file = dir / demo.script;
      const DemoHeader header = ReadHeader(file);
      if (header.scene != "VezazIduv") continue;
      RunDemo(file, demo.name, header.seed);
    }
  // The city's own load: a road in full traffic, planes overhead, one bomb (`play.traffic.*`).
  const fs::path traffic = dir / "traffic_rush.txt";
  RunDemo(traffic, "traffic", ReadHeader(traffic).seed);
  // The settings window opened, used and closed over a standing city (`play.settings_window.*`).
  const fs::path settings = dir / "settings_window.txt";
  RunDemo(settings, "settings_window", ReadHeader(settings).seed);
  // From the menu into a city and back to the leaderboard (`play.leaderboard.*`).
  const fs::path leaderboard = dir / "leaderboard.txt";
  const DemoHeader board = ReadHeader(leaderboard);
  RunDemo(leaderboard, "leaderboard", board.seed, board.scene);
  // A nuke, then the camera button over the wreck (`play.share_photo.*`; without drawing, no
  // picture is saved, but the frames around the press are timed).
  const fs::path share = dir / "share_photo.txt";
  RunDemo(share, "share_photo", ReadHeader(share).seed);
  // The 22 languages in turn over the achievements screen, each a full refill of its list
  // (`play.languages.*`).
  const fs::path languages = dir / "languages.txt";
  const DemoHeader lang = ReadHeader(languages);
  RunDemo(languages, "languages", lang.seed, lang.scene);
}

}  // namespace

BENCH_GROUP("play", PlayFigures);
