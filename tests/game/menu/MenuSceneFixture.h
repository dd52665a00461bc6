#pragma once
// The fixture of the menu tests that open the menu's windows: the menu loaded on a screen of
// the given shape and run until its black fade-in has cleared; presses by name that wait for
// the window to grow in. The screen goes back to 1920 x 1080 afterwards.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiModule.h"
#include "game/ui/UIFadeInBlackScreenController.h"
#include "tests/game/spine/SpineFixture.h"

class MenuSceneTest : public SpineTest {
 protected:
  void TearDown() override {
    SpineTest::TearDown();
    engine::Device::SetScreenSize(1920, 1080);
  }
  void Menu(int width, int height) {
    engine::Device::SetScreenSize(width, height);
    engine::Canvas::SetScreenSize(width, height);
    RegisterContent();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Menu"));
    for (int i = 0; i < 600 && UIFadeInBlackScreenController::instance() &&
                    UIFadeInBlackScreenController::instance()->Opacity() > 0.0f;
         ++i)
      Frames(1);
  }
  /// Presses the named object, then runs `frames` frames while the window grows and its
  /// contents pop in.
  void Press(const std::string& name, int frames = 40) {
    ASSERT_EQ(engine::UiModule::Press(name), "") << name;
    Frames(frames);
  }
  /// The named object, switched on or off.
  engine::GameObject* Any(const std::string& name) {
    for (const auto& o : World().Objects())
      if (o && !o->IsDestroying() && o->name == name) return o.get();
    return nullptr;
  }
};
