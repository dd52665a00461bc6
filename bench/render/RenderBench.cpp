// Offscreen frame costs: many particles, many meshes, and the city 2 s after the nuke.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/Bench.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Mesh.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/city/CombineShatterMesh.h"
#include "game/core/OneTimeSetup.h"

namespace {

using namespace engine;

constexpr int Width = 1280, Height = 720;

std::shared_ptr<Mesh> Box(const Color& c) {
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i < 8; ++i) {
    m->vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    m->colors.push_back(c);
  }
  m->Triangles() = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                    2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  return m;
}

void MakeCameraAndLight(Scene& world) {
  auto& cam = world.CreateObject("Camera");
  cam.tag = "MainCamera";
  cam.transform().SetPosition({0, 10, -60});
  cam.transform().SetEulerAngles({8, 0, 0});
  cam.AddComponent<Camera>().fieldOfView = 50.0f;
  world.CreateObject("Sun").AddComponent<Light>();
}

/// Median wall time of one drawn frame, in milliseconds, waiting for the device each time.
double FrameMillis(int runs) {
  auto frame = [] {
    FrameLoop::RunFrame(1.0f / 60.0f);
    RenderModule::Get().Backend()->Finish();
  };
  return bench::MedianMicros(runs, frame, 3) / 1000.0;
}

/// Median wall time of drawing the world as it stands (nothing moves on), in milliseconds.
double DrawMillis(int runs) {
  auto draw = [] {
    RenderModule::Get().Render();
    RenderModule::Get().Backend()->Finish();
  };
  return bench::MedianMicros(runs, draw, 2) / 1000.0;
}

/// The nuke demo played headless up to 2 s after its tap, then that picture drawn: the
/// median draw (the simulation does not move on) and its draw calls.
void NukeAftermath() {
  namespace fs = std::filesystem;
  std::string error;
  auto script = Script::Load((fs::path(RUBBLETOWN_SOURCE_DIR) / "content/demos/nuke_city0.txt").string(), error);
  if (!script) {
    std::fprintf(stderr, "render: %s\n", error.c_str());
    return;
  }
  RenderDevice::Close();  // simulated without drawing, as a headless run would
  KeyValueStore::DeleteAll();
  KeyValueStore::SetInt("City", 0);
  Random::InitState(3);
  OneTimeSetup::SetSeedOverride(3u);
  SceneManager::Active().Clear(false);
  FrameLoop::Reset();
  CombineShatterMesh::_pieceRigidbodies.clear();
  SceneManager::LoadSceneNow("VezazIduv");
  double tap = 0.0;
  for (const ScriptEvent& e : script->Events())
    if (e.command == "tap") tap = e.time;
  ScriptPlayer player(*script);
  for (double now = 0.0; now < tap + 2.0 && !player.QuitRequested(); now += 1.0 / 60.0) {
    player.Advance(now);
    FrameLoop::RunFrame(1.0f / 60.0f);
  }
  if (!RenderDevice::OpenOffscreen(Width, Height, error)) return;
  // One frame drawn, then the same picture drawn again and again: the drawing alone.
  FrameLoop::RunFrame(1.0f / 60.0f);
  bench::Report("render", "nuke_aftermath_ms", DrawMillis(15), "ms");
  bench::Report("render", "nuke_aftermath_draw_calls", RenderModule::Get().Backend()->DrawCalls(), "calls");
  // The same picture with the particles drawn straight into the scene at its full resolution.
  const float particleScale = GraphicsSettings::ParticleScale();
  GraphicsSettings::SetParticleScale(1.0f);
  bench::Report("render", "nuke_aftermath_full_res_particles_ms", DrawMillis(15), "ms");
  GraphicsSettings::SetParticleScale(particleScale);
  SceneManager::Active().Clear(false);
  FrameLoop::Reset();
}

void RenderGroup() {
  std::string error;
  Device::SetScreenSize(Width, Height);
  if (!RenderDevice::OpenOffscreen(Width, Height, error)) {
    Log::Error("render benchmarks need an offscreen context: " + error);
    return;
  }
  Scene& world = SceneManager::Active();

  world.Clear(false);
  FrameLoop::Reset();
  MakeCameraAndLight(world);
  auto& emitter = world.CreateObject("Sparks").AddComponent<ParticleSystem>();
  emitter.maxParticles = 10000;
  emitter.rateOverTime = 0.0f;
  emitter.startLifetime = 1000.0f;
  emitter.startSpeed = {0.5f, 2.0f};
  emitter.startSize = {0.2f, 0.6f};
  emitter.shape = ParticleSystem::ShapeType::Sphere;
  emitter.radius = 12.0f;
  emitter.gravityModifier = 0.05f;
  emitter.colorOverLifetimeEnabled = true;
  emitter.colorOverLifetime = Gradient::Between(Color(1, 0.8f, 0.3f), Color(1, 0.2f, 0.1f, 0.2f));
  emitter.SetSharedMaterial(std::make_shared<Material>("Additive"));
  emitter.Emit(10000);
  bench::Report("render", "particles_10k_ms", FrameMillis(31), "ms");

  world.Clear(false);
  FrameLoop::Reset();
  MakeCameraAndLight(world);
  auto lit = std::make_shared<Material>("Lit");
  std::shared_ptr<Mesh> boxes[4] = {Box(Color::FromHex(0xE8C07A)), Box(Color::FromHex(0xD9776A)),
                                    Box(Color::FromHex(0x8DB6D9)), Box(Color::FromHex(0xA3C48B))};
  for (int i = 0; i < 1000; ++i) {
    auto& o = world.CreateObject("Block");
    o.transform().SetPosition({static_cast<float>(i % 50) * 1.6f - 40.0f, static_cast<float>(i / 50) * 1.6f, 10.0f});
    o.transform().SetEulerAngles({static_cast<float>(i * 7 % 90), static_cast<float>(i * 13 % 90), 0});
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = boxes[i % 4];
    r.SetSharedMaterial(lit);
  }
  bench::Report("render", "frame_1000_meshes_ms", FrameMillis(31), "ms");

  world.Clear(false);
  FrameLoop::Reset();
  NukeAftermath();
  RenderDevice::Close();
}

}  // namespace

BENCH_GROUP("render", RenderGroup);
