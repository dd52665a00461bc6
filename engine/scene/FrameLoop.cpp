/*
 * Runs one frame as a fixed sequence over the active scene and the registered modules, which are
 * kept sorted by order. Frame time is added to an accumulator that outlives the frame, and physics
 * takes whole steps out of it; the remainder waits for the next frame.
 */
#include "engine/scene/FrameLoop.h"

#include <algorithm>
#include <vector>

#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {
struct Entry {
  EngineModule* module;
  int order;
};
std::vector<Entry> g_modules;
double g_accumulator = 0.0;
// A frame may owe at most this many physics steps, so a long stall cannot snowball.
constexpr int MaxStepsPerFrame = 20;

template <class F>
void ForModules(F&& f) {
  const auto copy = g_modules;  // a module may remove itself
  for (const Entry& e : copy) f(*e.module);
}
}  // namespace

void FrameLoop::AddModule(EngineModule* module, int order) {
  // Removing first means that adding a module again moves it instead of listing it twice; the
  // stable sort keeps equal orders in the sequence they were added.
  RemoveModule(module);
  g_modules.push_back({module, order});
  std::stable_sort(g_modules.begin(), g_modules.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
}

void FrameLoop::RemoveModule(EngineModule* module) {
  std::erase_if(g_modules, [&](const Entry& e) { return e.module == module; });
}

float FrameLoop::Accumulator() { return static_cast<float>(g_accumulator); }

void FrameLoop::Reset() {
  g_accumulator = 0.0;
  Time::Writer::Reset();
}

void FrameLoop::RunFrame(float unscaledSeconds) {
  // 1. Scene load.
  if (SceneManager::LoadPending()) {
    ForModules([](EngineModule& m) { m.OnSceneUnloaded(); });
    SceneManager::ProcessPendingLoad();
  }
  // Fetched after the load, so the rest of the frame works on the new scene.
  Scene& world = SceneManager::Active();

  // 2. Input.
  Input::Writer::BeginFrame();
  Time::Writer::BeginFrame(unscaledSeconds);
  ForModules([](EngineModule& m) { m.BeforeUpdate(); });

  // 3. Physics steps.
  g_accumulator += Time::DeltaTime();
  const double step = Time::FixedDeltaTime();
  int steps = 0;
  // The small tolerance keeps rounding from pushing a due step into the next frame.
  while (g_accumulator + 1e-9 >= step) {
    g_accumulator -= step;
    // With a step of 0.02 and 1.0 owed, 20 steps run; the 21st pass drops the remaining time and
    // leaves the loop.
    if (++steps > MaxStepsPerFrame) {
      g_accumulator = 0.0;
      break;
    }
    Time::Writer::BeginFixedStep();
    world.RunPendingStarts();
    world.FixedUpdateAll();
    world.Routines().ResumeFixedStep();
    ForModules([&](EngineModule& m) { m.FixedStep(static_cast<float>(step)); });
    Time::Writer::EndFixedStep();
  }

  // 4. Frame steps, routines, delayed calls.
  world.RunPendingStarts();
  // Pending starts were run again just before this because a frame may contain no physics step at
  // all.
  world.UpdateAll();
  world.Routines().ResumeFrame();
  world.Invokes().Run();

  // 5. After-frame steps.
  world.LateUpdateAll();

  // 6. Visibility.
  ForModules([](EngineModule& m) { m.UpdateVisibility(); });

  // 7. Rendering and end of frame.
  ForModules([](EngineModule& m) { m.Render(); });
  world.Routines().ResumeEndOfFrame();
  ForModules([](EngineModule& m) { m.AfterRender(); });

  // 8. Deferred destruction.
  world.ProcessDestroys();
}

}  // namespace engine
