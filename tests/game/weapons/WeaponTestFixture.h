#pragma once
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/InputProcess.h"
#include "game/core/PoolManager.h"
#include "game/core/ProjectileDropPosition.h"
#include "game/core/ShakeManager.h"
#include "game/weapons/base/Controllable.h"
#include "game/weapons/base/FireWeaponBase.h"
#include "game/core/WeaponMenu.h"
#include "tests/game/spine/SpineFixture.h"

/// A fired weapon that writes down which firing step ran; its steps do nothing else.
class RecordingWeapon final : public FireWeaponBase {
 public:
  static inline int fired2D = 0;
  static inline int fired3D = 0;
  void Initialise() override {}

 protected:
  void FireWeapon2D_(InputProcess&) override { ++fired2D; }
  void FireWeapon3D_(InputProcess&) override { ++fired3D; }
};

/// An explosive thing with nothing of its own, to set blasts off with.
class Charge final : public WeaponBase {
 public:
  void Initialise() override {}
};

/// Stands in for the weapon menu: a cool-down fill, the arrows, the windows and the steerable.
class MenuStandIn final : public engine::Behaviour, public WeaponMenu {
 public:
  float fill = 0.0f;
  int cooldownsSet = 0;
  bool arrowsShown = false;
  int arrowCalls = 0;
  int hideCalls = 0;
  engine::Vec2 arrowStart{0.0f}, arrowEnd{0.0f};
  int window = 0;
  engine::Ref<Controllable> controllable;
  bool c4ButtonShown = false;

  void ShowC4Button() override { c4ButtonShown = true; }
  void HideC4Button() override { c4ButtonShown = false; }

  void SetCooldown(int) override {
    fill = 1.0f;
    ++cooldownsSet;
  }
  float GetCoolDownFillAmount(int) const override { return fill; }
  void SetArrows(const engine::Vec2& start, const engine::Vec2& end) override {
    arrowsShown = true;
    ++arrowCalls;
    arrowStart = start;
    arrowEnd = end;
  }
  void HideArrows() override {
    arrowsShown = false;
    ++hideCalls;
  }
  void OnButtonSelectWindow(int index) override { window = window == index ? 0 : index; }
  int WindowShown() const override { return window; }
  int refusals = 0;
  void OnFireRefused() override { ++refusals; }
  std::vector<engine::Vec3> targets;
  void ShowTarget(const engine::Vec3& worldPoint) override { targets.push_back(worldPoint); }
  void SetControllable(Controllable* steerable) override { controllable = steerable; }
};

/// A clean play world for weapons: a pool, no gravity, an 800 x 600 screen, and helpers
/// for the camera rig, the pointer and simple bodies.
class WeaponTest : public SpineTest {
 protected:
  static constexpr int ScreenWidth = 800;
  static constexpr int ScreenHeight = 600;

  void SetUp() override {
    SpineTest::SetUp();
    engine::Device::SetScreenSize(ScreenWidth, ScreenHeight);
    engine::Canvas::SetScreenSize(ScreenWidth, ScreenHeight);
    engine::Physics::SetGravity(engine::Vec3{0.0f});
    FireWeaponBase::_readyToFireTime = 0.0f;
    ShakeManager::_shakeIntensity = 0.0f;
    InputProcess::BeamFiring = nullptr;
    RecordingWeapon::fired2D = 0;
    RecordingWeapon::fired3D = 0;
    pool = &World().CreateObject("PoolManager").AddComponent<PoolManager>();
  }
  void TearDown() override {
    SpineTest::TearDown();
    engine::SceneManager::Templates().Clear(false);
    engine::Device::SetScreenSize(1920, 1080);
    InputProcess::BeamFiring = nullptr;
  }

  /// The play camera with pointer input beside it, looking along +z from z = -10:
  /// orthographic with 10 units above the centre (the side view), or a perspective view.
  InputProcess& CameraWithInput(bool orthographic = true) {
    engine::GameObject& go = World().CreateObject("Main Camera");
    go.tag = "MainCamera";
    go.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = go.AddComponent<engine::Camera>();
    camera.orthographic = orthographic;
    camera.orthographicSize = 10.0f;
    input = &go.AddComponent<InputProcess>();
    menu = &World().CreateObject("Menu").AddComponent<MenuStandIn>();
    input->_menu = menu;
    return *input;
  }
  /// A weapon template outside the world.
  RecordingWeapon& WeaponTemplate(bool releaseToFire, const std::string& name = "Nuke") {
    engine::GameObject& go = engine::SceneManager::Templates().CreateObject(name);
    auto& weapon = go.AddComponent<RecordingWeapon>();
    weapon._releaseToFire = releaseToFire;
    return weapon;
  }
  /// Selects a weapon and lets the selecting frame pass.
  void Select(FireWeaponBase& weapon) {
    input->SetProjectile(&weapon);
    Frames(1);
  }
  ProjectileDropPosition& Marker(const engine::Vec3& position) {
    engine::GameObject& go = World().CreateObject("ProjectileDropPosition");
    go.transform().SetPosition(position);
    return go.AddComponent<ProjectileDropPosition>();
  }

  /// Pointer steps, one frame each.
  void PointerTo(engine::Vec2 p) {
    engine::Input::Writer::PointerMoved(p);
    Frames(1);
  }
  void Press(engine::Vec2 p) {
    engine::Input::Writer::PointerMoved(p);
    engine::Input::Writer::MouseButton(0, true);
    Frames(1);
  }
  void Release(engine::Vec2 p) {
    engine::Input::Writer::PointerMoved(p);
    engine::Input::Writer::MouseButton(0, false);
    Frames(1);
  }

  /// A screen-space canvas with one image that takes the pointer, centred at `centre`.
  engine::Image& InterfaceButton(engine::Vec2 centre, engine::Vec2 size = {120.0f, 80.0f}) {
    engine::GameObject& canvasObject = World().CreateObject("HudCanvas");
    canvasObject.AddComponent<engine::RectTransform>();
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    engine::GameObject& button = World().CreateObject("WeaponButton", &canvasObject.transform());
    auto& rect = button.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = engine::Vec2{0.0f};
    rect.sizeDelta = size;
    rect.anchoredPosition = centre;
    if (input) input->_canvas = &canvas;
    return button.AddComponent<engine::Image>();
  }

  /// A box on `layer`, with a body of mass 1 unless `withBody` is false.
  engine::GameObject& Box(const std::string& name, const engine::Vec3& position, int layer, bool withBody = true,
                          const engine::Vec3& size = engine::Vec3{0.5f}) {
    engine::GameObject& go = World().CreateObject(name);
    go.SetLayer(layer);
    go.transform().SetPosition(position);
    go.AddComponent<engine::BoxCollider>().SetSize(size);
    if (withBody) go.AddComponent<engine::Rigidbody>();
    return go;
  }

  PoolManager* pool = nullptr;
  InputProcess* input = nullptr;
  MenuStandIn* menu = nullptr;
};
