#pragma once
// The fixture of the menu tests that play in the city: the content registered, the play scene
// loaded on seed 1 and run until its black fade-in has cleared, then two more frames; the seed
// is let go again afterwards.
#include <gtest/gtest.h>

#include <optional>

#include "content/Content.h"
#include "engine/scene/SceneManager.h"
#include "game/core/OneTimeSetup.h"
#include "game/ui/UIFadeInBlackScreenController.h"
#include "tests/game/spine/SpineFixture.h"

class PlaySceneTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    RegisterContent();
    OneTimeSetup::SetSeedOverride(1u);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("VezazIduv"));
    for (int i = 0; i < 1200 && UIFadeInBlackScreenController::instance() &&
                    UIFadeInBlackScreenController::instance()->Opacity() > 0.0f;
         ++i)
      Frames(1);
    Frames(2);
  }
  void TearDown() override {
    SpineTest::TearDown();
    OneTimeSetup::SetSeedOverride(std::nullopt);
  }
};
