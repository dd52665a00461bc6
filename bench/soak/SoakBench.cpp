// Hours of play in minutes: a seeded random session through the whole game, headless and
// without drawing. Each cycle starts the game again at its start-up scene, goes to the menu
// and into a city, changes the weather, the background, the sound and the weapons' settings,
// fires the menu's weapons (from the weapon registry) at random points, every weapon in
// turn, plays another city,
// restarts, and fires again. At the same idle point of every cycle (half a second into the
// start-up scene) it records objects, bodies, behaviours and memory, so anything a cycle
// leaves behind shows up as growth.
//
//   rubbletown-bench soak        (RUBBLETOWN_SOAK_MINUTES, default 30; RUBBLETOWN_SOAK_SEED, default 1)
//
// soak.crashes counts frames that threw and steps the engine caught failing (each logs an
// error); a real crash ends the process, which the caller sees.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/Bench.h"
#include "content/weapons/WeaponRegistry.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "game/city/CityIndex.h"
#include "game/core/Game.h"
#include "game/core/OneTimeSetup.h"
#include "game/core/SaveGameData.h"
#include "game/framework/Statistics/StatisticsController.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr int FramesPerMinute = 3600;
constexpr int IdleFrame = 30;           // half a second into the start-up scene
constexpr double CycleSeconds = 50.0;   // one cycle of the session, simulated

// The session's own generator: the game reseeds its generator from --seed in every play
// scene, which would deal the same session every cycle.
std::mt19937 g_session;
int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high - 1)(g_session); }
float Draw(float low, float high) { return std::uniform_real_distribution<float>(low, high)(g_session); }

int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  return std::max(1, std::atoi(text));
}

double RssMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// A shuffled deck that deals every card once before any card comes again.
class Deck {
 public:
  explicit Deck(std::vector<std::string> cards) : _cards(std::move(cards)) {}
  const std::string& Next() {
    if (_next == 0) {
      for (size_t i = _cards.size(); i > 1; --i)
        std::swap(_cards[i - 1], _cards[static_cast<size_t>(Draw(0, static_cast<int>(i)))]);
    }
    const std::string& card = _cards[_next];
    _next = (_next + 1) % _cards.size();
    return card;
  }
  size_t Size() const { return _cards.size(); }

 private:
  std::vector<std::string> _cards;
  size_t _next = 0;
};

/// The weapons the menu offers, as the weapon registry declares them: a weapon added to the
/// game joins the soak with its declaration.
std::vector<std::string> MenuWeapons() {
  std::vector<std::string> names;
  for (const WeaponDeclaration* weapon : WeaponRegistry::MenuWeapons()) names.push_back(weapon->Name());
  return names;
}

std::string Fraction(float low, float high) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3f", Draw(low, high));
  return text;
}

/// One shot at `t`: the weapon's button, then a tap or an aiming drag somewhere over the city.
void Shot(std::string& script, double t, const std::string& weapon) {
  char line[160];
  std::snprintf(line, sizeof line, "%.2f select %s\n", t, weapon.c_str());
  script += line;
  const std::string x = Fraction(0.05f, 0.95f), y = Fraction(0.3f, 0.9f);
  if (Draw(0.0f, 1.0f) < 0.7f) {
    std::snprintf(line, sizeof line, "%.2f tap %s %s\n", t + 0.3, x.c_str(), y.c_str());
  } else {
    std::snprintf(line, sizeof line, "%.2f drag %s %s %s %s 0.30\n", t + 0.3, x.c_str(), y.c_str(),
                  Fraction(0.05f, 0.95f).c_str(), Fraction(0.3f, 0.9f).c_str());
  }
  script += line;
}

/// The script of one cycle, times from the moment the start-up scene was loaded.
std::string CycleScript(Deck& weapons, Deck& cities) {
  std::string s;
  char line[96];
  s += "3.00 press PlayButton\n";
  std::snprintf(line, sizeof line, "6.50 press Weather%d\n6.80 press Background%d\n", Draw(0, 3),
                Draw(0, 3));
  s += line;
  if (Draw(0.0f, 1.0f) < 0.3f) s += "7.00 press SoundButton\n";
  // The shared cool-down is 4 s at most: shots 4.5 s apart all go off.
  for (int i = 0; i < 5; ++i) Shot(s, 7.5 + 4.5 * i, weapons.Next());
  std::snprintf(line, sizeof line, "30.00 city %s\n", cities.Next().c_str());
  s += line;
  Shot(s, 36.0, weapons.Next());
  s += "41.00 press RestartButton\n";
  Shot(s, 45.0, weapons.Next());
  return s;
}

/// New strengths for the weapons that have settings, within half and one and a half times the
/// current ones, and the car-damage switch flipped now and then: the records are saved
/// enciphered and read back by the next play scene.
void ChangeSettings() {
  WeaponSettings w = Game::WeaponSettings;
  auto scale = [](float& v) { v = std::max(0.0f, v * Draw(0.5f, 1.5f)); };
  if (w.BombSettings) scale(w.BombSettings->ExplosionForce), scale(w.BombSettings->BlastRadius);
  if (w.NukeSettings) scale(w.NukeSettings->ExplosionForce), scale(w.NukeSettings->BlastRadius);
  if (w.MeteorSettings) scale(w.MeteorSettings->ExplosionForce), scale(w.MeteorSettings->BlastRadius);
  if (w.ClusterBombSettings) w.ClusterBombSettings->BombsToSpawn = Draw(1, 21);
  SaveGameData::SaveWeaponSettings(w);
  GameSettings g = SaveGameData::LoadGameSettings();
  if (Draw(0.0f, 1.0f) < 0.3f) g.CarExplosionCauseDamage = !g.CarExplosionCauseDamage;
  SaveGameData::SaveGameSettings(g);
}

struct Idle {
  double minute;
  double objects, bodies, behaviours, rssMb;
};

/// Runs one frame; true when it threw.
bool RunFrame() {
  try {
    engine::FrameLoop::RunFrame(Frame);
    return false;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soak: a frame threw: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "soak: a frame threw\n");
  }
  return true;
}

/// Step failures the engine caught and logged since the last call.
int CaughtFailures() {
  int count = 0;
  for (const engine::Log::Line& line : engine::Log::Captured())
    if (line.level == engine::Log::Level::Error && line.text.find(" failed") != std::string::npos) {
      if (count == 0) std::fprintf(stderr, "soak: %s\n", line.text.c_str());
      ++count;
    }
  engine::Log::ClearCaptured();
  return count;
}

void SoakFigures() {
  namespace fs = std::filesystem;
  const int minutes = EnvInt("RUBBLETOWN_SOAK_MINUTES", 30);
  const auto seed = static_cast<std::uint32_t>(EnvInt("RUBBLETOWN_SOAK_SEED", 1));
  const fs::path data = fs::temp_directory_path() / ("rubbletown-soak-" + std::to_string(::getpid()));
  fs::remove_all(data);
  engine::KeyValueStore::Open(data);  // a real store, so every save on the way is written

  engine::Device::SetScreenSize(1280, 720);
  engine::Canvas::SetScreenSizeSource([] {
    return engine::Vec2(static_cast<float>(engine::Device::ScreenWidth()), static_cast<float>(engine::Device::ScreenHeight()));
  });
  engine::Random::InitState(seed);
  g_session.seed(seed);
  OneTimeSetup::SetSeedOverride(seed);
  engine::Input::Writer::Reset();
  engine::SceneManager::Active().Clear(false);
  engine::FrameLoop::Reset();
  engine::Log::ClearCaptured();

  // A first look at the play scene, so that every template is built before the first cycle.
  engine::SceneManager::LoadSceneNow("VezazIduv");
  for (int i = 0; i < 30; ++i) RunFrame();
  const std::vector<std::string> menuWeapons = MenuWeapons();
  std::string names;
  for (const std::string& n : menuWeapons) names += " " + n;
  std::fprintf(stderr, "soak: %d simulated minutes, seed %u, the menu's weapons:%s\n", minutes, seed, names.c_str());
  Deck weapons(menuWeapons);
  std::vector<std::string> cityCards;
  for (int c = 0; c < CityIndex::Count(); ++c) cityCards.push_back(std::to_string(c));
  Deck cities(cityCards);
  if (weapons.Size() == 0) {
    std::fprintf(stderr, "soak: the play scene's menu offers no weapon\n");
    bench::Report("soak", "crashes", 1, "");
    return;
  }

  const int firedBefore = Orvane::Statistics::StatisticsController::WeaponsFired();
  const int playedBefore = Orvane::Statistics::StatisticsController::TimePlayed();
  const long totalFrames = static_cast<long>(minutes) * FramesPerMinute;
  const long cycleFrames = static_cast<long>(CycleSeconds / Frame);
  std::vector<Idle> idles;
  int crashes = CaughtFailures();
  int scriptErrors = 0;
  long frame = 0;
  int cycles = 0;
  while (frame < totalFrames) {
    // The silent audio backend keeps the newest 100000 sounds for tests: bounded, but it
    // would fill over the first minutes and read as growth, so each cycle starts it empty.
    engine::AudioRecorder::Clear();
    ChangeSettings();
    CityIndex::Store(std::stoi(cities.Next()));
    engine::Input::Writer::Reset();
    engine::SceneManager::LoadScene("Boot");
    std::string error;
    auto script = engine::Script::Parse(CycleScript(weapons, cities), error);
    if (!script) {
      std::fprintf(stderr, "soak: %s\n", error.c_str());
      ++crashes;
      break;
    }
    engine::ScriptPlayer player(std::move(*script));
    for (long f = 0; f < cycleFrames && frame < totalFrames; ++f, ++frame) {
      player.Advance(static_cast<double>(f) * Frame);
      if (RunFrame()) ++crashes;
      if (std::getenv("RUBBLETOWN_SOAK_TRACE") && f % 300 == 0)
        std::fprintf(stderr, "soak: cycle %d %.0f s: %s, %zu objects, %d bodies, %d fired\n", cycles, f * Frame,
                     engine::SceneManager::ActiveSceneName().c_str(), engine::SceneManager::Active().Objects().size(),
                     engine::Physics::BodyCount(), Orvane::Statistics::StatisticsController::WeaponsFired());
      if (f == IdleFrame) {
        idles.push_back({static_cast<double>(frame) / FramesPerMinute,
                         static_cast<double>(engine::SceneManager::Active().Objects().size()),
                         static_cast<double>(engine::Physics::BodyCount()),
                         static_cast<double>(engine::SceneManager::Active().BehaviourCount()), RssMb()});
      }
    }
    crashes += CaughtFailures();
    scriptErrors += static_cast<int>(player.Errors().size());
    for (const std::string& e : player.Errors()) std::fprintf(stderr, "soak: cycle %d: %s\n", cycles, e.c_str());
    ++cycles;
  }

  // Memory from the first idle point at or after minute 2 (the first cycles fill caches and
  // pools) to the last; objects from the first idle point to the last.
  double rssGrowth = 0, objectsGrowth = 0, bodiesGrowth = 0, behavioursGrowth = 0;
  if (idles.size() >= 2) {
    const Idle& first = idles.front();
    const Idle& last = idles.back();
    const auto warm = std::find_if(idles.begin(), idles.end(), [](const Idle& i) { return i.minute >= 2.0; });
    const Idle& base = warm != idles.end() && warm != idles.end() - 1 ? *warm : first;
    rssGrowth = 100.0 * (last.rssMb - base.rssMb) / base.rssMb;
    objectsGrowth = last.objects - first.objects;
    bodiesGrowth = last.bodies - first.bodies;
    behavioursGrowth = last.behaviours - first.behaviours;
  }
  bench::Report("soak", "minutes", static_cast<double>(frame) / FramesPerMinute, "min");
  // The statistics' clock over the session: as many seconds as were played.
  bench::Report("soak", "time_played", Orvane::Statistics::StatisticsController::TimePlayed() - playedBefore, "s");
  bench::Report("soak", "cycles", cycles, "");
  bench::Report("soak", "weapons", static_cast<double>(weapons.Size()), "");
  bench::Report("soak", "weapons_fired", Orvane::Statistics::StatisticsController::WeaponsFired() - firedBefore, "");
  // Every weapon marks its first use in the store under its template name.
  int used = 0;
  for (const std::string& w : menuWeapons) {
    if (engine::KeyValueStore::GetInt(w, 0) == 1) ++used;
    else std::fprintf(stderr, "soak: %s was never fired\n", w.c_str());
  }
  bench::Report("soak", "weapons_used", used, "");
  bench::Report("soak", "rss_growth_pct", rssGrowth, "%");
  bench::Report("soak", "rss_end_mb", idles.empty() ? 0.0 : idles.back().rssMb, "MB");
  bench::Report("soak", "objects_growth", objectsGrowth, "objects");
  bench::Report("soak", "bodies_growth", bodiesGrowth, "bodies");
  bench::Report("soak", "behaviours_growth", behavioursGrowth, "behaviours");
  bench::Report("soak", "script_errors", scriptErrors, "");
  bench::Report("soak", "crashes", crashes, "");
  if (crashes > 0) bench::Fail("the soak crashed " + std::to_string(crashes) + " times");

  engine::SceneManager::Active().Clear(false);
  engine::FrameLoop::Reset();
  engine::KeyValueStore::Close();
  fs::remove_all(data);
}

}  // namespace

BENCH_GROUP_ON_REQUEST("soak", SoakFigures);
