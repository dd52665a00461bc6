// Frame-loop and cloning costs of the scene core.
#include "bench/Bench.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"

namespace {

// The empty Update leaves the loop's own cost of visiting each behaviour as the thing measured.
class EmptyBehaviour final : public engine::Behaviour {
 public:
  void Update() override {}
};

class Payload final : public engine::Behaviour {
 public:
  float speed = 1.0f;
  engine::Ref<engine::GameObject> target;
  void Fields(engine::FieldVisitor& v) override {
    v("speed", speed);
    v("target", target);
  }
};

class Marker final : public engine::Component {
 public:
  int value = 0;
  void Fields(engine::FieldVisitor& v) override { v("value", value); }
};

void EngineGroup() {
  using namespace engine;
  Scene& world = SceneManager::Active();
  world.Clear(false);
  FrameLoop::Reset();
  for (int i = 0; i < 10000; ++i) world.CreateObject("b").AddComponent<EmptyBehaviour>();
  // One untimed frame comes first, keeping any first-frame work of the new behaviours out of the
  // figure.
  FrameLoop::RunFrame(1.0f / 60.0f);
  bench::Report("engine", "update_10k_behaviours_us",
                bench::MedianMicros(101, [] { FrameLoop::RunFrame(1.0f / 60.0f); }), "us");
  world.Clear(false);

  // A 200-object template, three components each (transform, behaviour with a handle, plain component).
  Scene& store = SceneManager::Templates();
  GameObject& root = store.CreateObject("Template");
  std::vector<GameObject*> nodes{&root};
  for (int i = 1; i < 200; ++i) {
    // Integer division gives each node up to four children: nodes 1 to 4 hang from the root, node
    // 5 from node 1.
    GameObject& o = store.CreateObject("node", &nodes[static_cast<size_t>(i - 1) / 4]->transform());
    nodes.push_back(&o);
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    // Since 7 and 200 share no factor, every node is the target of exactly one handle; node 30,
    // for example, points to node 10.
    nodes[i]->AddComponent<Payload>().target = *nodes[(i * 7) % nodes.size()];
    nodes[i]->AddComponent<Marker>().value = static_cast<int>(i);
  }
  std::vector<GameObject*> clones;
  bench::Report("engine", "clone_200_objects_us", bench::MedianMicros(51, [&] {
                  // Clones stay in the world until timing ends, so destroying them isn't measured.
                  clones.push_back(&world.Instantiate(root));
                }),
                "us");
  world.Clear(false);
  // The template lives in a separate scene that clearing the world doesn't touch.
  store.DestroyImmediate(root);
}

}  // namespace

BENCH_GROUP("engine", EngineGroup);
