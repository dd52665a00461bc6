// How the play view answers the hands: number keys pick the open panel's weapons, the
// wheel and a pinch zoom within bounds, and a drag moves the ground with the pointer at
// any zoom.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiModule.h"
#include "game/city/CityController.h"
#include "game/core/CameraZoom.h"
#include "game/core/OneTimeSetup.h"
#include "game/ui/UIFadeInBlackScreenController.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

class HudFeelTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    engine::Device::SetScreenSize(1280, 720);
    engine::Canvas::SetScreenSize(1280, 720);
    RegisterContent();
    OneTimeSetup::SetSeedOverride(1u);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("VezazIduv"));
    for (int i = 0; i < 1200 && UIFadeInBlackScreenController::instance() &&
                    UIFadeInBlackScreenController::instance()->Opacity() > 0.0f;
         ++i)
      Frames(1);
    Frames(2);
    camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    zoom = engine::SceneManager::Active().FindObjectOfType<CameraZoom>();
    ASSERT_NE(zoom, nullptr);
  }
  void TearDown() override {
    SpineTest::TearDown();
    OneTimeSetup::SetSeedOverride(std::nullopt);
    engine::Device::SetScreenSize(1920, 1080);
  }
  void Tap(const std::string& name) {
    ASSERT_EQ(engine::UiModule::Press(name), "");
    Frames(30);
  }
  std::string Selected() const {
    engine::Behaviour* weapon = CityController::WeaponSelected.Get();
    return weapon ? weapon->gameObject().name : "";
  }
  void Wheel(float notches) {
    engine::Input::Writer::PointerMoved(FreeGroundStart(0.0f));  // on the ground, which then stays under it
    engine::Input::Writer::Scroll({0.0f, notches});
    Frames(1);
  }
  /// The right end of a stretch of `pixels` along the ground strip at the foot of the
  /// screen that no interface control covers: between the category bar and the corner
  /// cluster, or, once the bar spans the screen, the ground's edge below it.
  static engine::Vec2 FreeGroundStart(float pixels) {
    for (const float y : {40.0f, 10.0f})
      for (float x = 1270.0f; x - pixels >= 0.0f; x -= 10.0f) {
        bool clear = true;
        for (float along = 0.0f; along <= pixels && clear; along += 10.0f)
          clear = engine::EventSystem::RaycastAll({x - along, y}).empty();
        if (clear) return {x, y};
      }
    ADD_FAILURE() << "no free ground at the foot of the screen";
    return {0.0f, 40.0f};
  }
  /// How far the rig moves in x for a drag of `pixels` to the left along the ground strip
  /// at the foot of the screen (the drag grabs the ground), where no control covers it.
  float DragShift(float pixels) {
    engine::Transform& rig = zoom->transform();
    const float before = rig.Position().x;
    const engine::Vec2 start = FreeGroundStart(pixels);
    engine::Input::Writer::PointerMoved(start);
    engine::Input::Writer::MouseButton(0, true);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
      engine::Input::Writer::PointerMoved({start.x - pixels * static_cast<float>(i) / 10.0f, start.y});
      Frames(1);
    }
    engine::Input::Writer::MouseButton(0, false);
    Frames(1);
    return rig.Position().x - before;
  }
  engine::Camera* camera = nullptr;
  CameraZoom* zoom = nullptr;
};

TEST_F(HudFeelTest, NumberKeysPickTheOpenPanelsWeapons) {
  TapKey("2");
  EXPECT_EQ(Selected(), "") << "no panel open";
  Tap("ExplosivesButton");
  TapKey("3");
  EXPECT_EQ(Selected(), "Meteor");
  TapKey("4");
  EXPECT_EQ(Selected(), "ClusterBomb");
  TapKey("9");
  EXPECT_EQ(Selected(), "ClusterBomb") << "past the last weapon nothing changes";
  Tap("CitiesButton");
  TapKey("1");
  EXPECT_FALSE(engine::SceneManager::LoadPending()) << "city buttons are no weapons";
}

TEST_F(HudFeelTest, TheWheelZoomsWithinBoundsAndTheDragFollowsTheZoom) {
  ASSERT_FLOAT_EQ(camera->orthographicSize, 10.0f);
  const float shiftAtOne = DragShift(80.0f);
  EXPECT_GT(shiftAtOne, 0.5f) << "dragging left moves the view right";

  Wheel(1.0f);
  EXPECT_NEAR(camera->orthographicSize, 9.0f, 1e-4f);
  Wheel(20.0f);
  EXPECT_NEAR(camera->orthographicSize, 6.0f, 1e-4f) << "no closer than 0.6";
  // The ground stays under the pointer, so the same drag moves the rig 0.6 as far.
  EXPECT_NEAR(DragShift(80.0f) / shiftAtOne, 0.6f, 0.05f);
  Wheel(-40.0f);
  EXPECT_NEAR(camera->orthographicSize, 16.0f, 1e-4f) << "no farther than 1.6";

  // A two-finger pinch outwards zooms in.
  engine::Input::Writer::TouchEvent(0, engine::TouchPhase::Began, {500.0f, 360.0f});
  engine::Input::Writer::TouchEvent(1, engine::TouchPhase::Began, {780.0f, 360.0f});
  Frames(1);
  engine::Input::Writer::TouchEvent(0, engine::TouchPhase::Moved, {360.0f, 360.0f});
  engine::Input::Writer::TouchEvent(1, engine::TouchPhase::Moved, {920.0f, 360.0f});
  Frames(1);
  EXPECT_NEAR(camera->orthographicSize, 8.0f, 1e-3f) << "twice the span, half the view";
  engine::Input::Writer::TouchEvent(0, engine::TouchPhase::Ended, {360.0f, 360.0f});
  engine::Input::Writer::TouchEvent(1, engine::TouchPhase::Ended, {920.0f, 360.0f});
  Frames(1);

  // A resize keeps the zoom on the new shape's view.
  engine::Device::SetScreenSize(720, 1280);
  engine::Canvas::SetScreenSize(720, 1280);
  Frames(1);
  EXPECT_NEAR(camera->orthographicSize, 13.0f * 0.8f, 1e-3f);
}

}  // namespace
