#pragma once
#include <memory>

#include "engine/app/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Advertising.h"
#include "game/core/AudioController.h"
#include "game/core/Game.h"
#include "game/core/RecordingAdvertising.h"
#include "tests/game/ProgressFixture.h"

/// The framework's controllers available on demand, clean input, audio, physics and
/// advertising, and the fixed step at its default.
class SpineTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    engine::Input::Writer::Reset();
    engine::Time::SetFixedDeltaTime(0.02f);
    engine::Random::InitState(1);
    engine::Physics::ResetSettings();
    engine::AudioDevice::UseSilent();
    engine::AudioRecorder::Clear();
    engine::AudioListener::SetVolume(1.0f);
    engine::AudioMixer::Reset();
    engine::Canvas::SetScreenSize(800, 600);
    engine::EventSystem::Reset();
    engine::Application::ClearQuitRequest();
    AudioController::_soundOn = true;
    advertising = std::make_shared<RecordingAdvertising>();
    Advertising::SetActive(advertising);
    Game::GetCurrentCity = nullptr;
    Game::SetCurrentCity = nullptr;
  }
  void TearDown() override {
    // A load asked for at the end of a test must not happen in the next one.
    if (engine::SceneManager::LoadPending()) engine::SceneManager::ProcessPendingLoad();
    ProgressTest::TearDown();
    engine::Input::Writer::Reset();
    engine::Physics::ResetSettings();
    engine::EventSystem::Reset();
    engine::Application::ClearQuitRequest();
    Advertising::SetActive(nullptr);
  }

  /// Presses a key for one frame.
  void TapKey(const char* key) {
    engine::Input::Writer::Key(key, true);
    Frames(1);
    engine::Input::Writer::Key(key, false);
    Frames(1);
  }

  std::shared_ptr<RecordingAdvertising> advertising;
};
