#include "content/scenes/DemoScene.h"

#include <cmath>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"

namespace {

/// Turns its object about the vertical axis and bobs it up and down.
class DemoSpinner final : public engine::Behaviour {
 public:
  float degreesPerSecond = 45.0f;
  float bobHeight = 0.25f;

  void Fields(engine::FieldVisitor& v) override {
    v("degreesPerSecond", degreesPerSecond);
    v("bobHeight", bobHeight);
  }
  void Start() override { _baseY = transform().Position().y; }
  void Update() override {
    transform().Rotate(engine::Vec3{0, 1, 0}, degreesPerSecond * engine::Time::DeltaTime(), engine::Space::World);
    engine::Vec3 p = transform().Position();
    p.y = _baseY + bobHeight * std::sin(engine::Time::GameTime() * 2.0f);
    transform().SetPosition(p);
  }

 private:
  float _baseY = 0.0f;
};

}  // namespace

void RegisterDemoScene() {
  engine::SceneManager::Register("Demo", [](engine::Scene& scene) {
    engine::GameObject& ring = scene.CreateObject("Ring");
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) / 8.0f * 2.0f * engine::Pi;
      engine::GameObject& block = scene.CreateObject("Block " + std::to_string(i), &ring.transform());
      block.transform().SetLocalPosition({std::cos(a) * 4.0f, 1.0f, std::sin(a) * 4.0f});
      auto& spinner = block.AddComponent<DemoSpinner>();
      spinner.degreesPerSecond = 30.0f + 10.0f * static_cast<float>(i);
    }
  });
}
