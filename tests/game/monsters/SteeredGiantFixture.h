#pragma once
// The fixture of the steered giants' tests: the content registered, a camera with input, the
// stick at rest before and after, and a long flat ground whose top is at GroundTop.
#include "content/Content.h"
#include "engine/base/Math.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/core/Layers.h"
#include "game/ui/Joystick.h"
#include "tests/game/weapons/WeaponTestFixture.h"

class SteeredGiantTest : public WeaponTest {
 protected:
  static constexpr float GroundTop = 2.0f;

  explicit SteeredGiantTest(float groundWidth) : _groundWidth(groundWidth) {}

  void SetUp() override {
    WeaponTest::SetUp();
    RegisterContent();
    Joystick::movePos = engine::Vec2{0.0f};
    CameraWithInput();
    Box("Ground", {0.0f, GroundTop - 1.0f, 0.0f}, Layers::Ground, false, {_groundWidth, 2.0f, 40.0f});
  }
  void TearDown() override {
    Joystick::movePos = engine::Vec2{0.0f};
    WeaponTest::TearDown();
  }
  /// The giant as its weapon places it: a copy of the template `name` at `at`, spawned.
  template <class Giant>
  Giant& Spawn(const char* name, const engine::Vec3& at) {
    const engine::GameObject& source = engine::Templates::Get(name);
    engine::GameObject& copy = World().Instantiate(source, at, source.transform().Rotation());
    Giant& g = *copy.GetComponent<Giant>();
    g.OnSpawn();
    return g;
  }

 private:
  float _groundWidth;
};
