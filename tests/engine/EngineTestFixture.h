/*
 * Gives engine tests a common starting point by resetting the process-wide scene, frame loop,
 * input, time and random state before each one. Derived fixtures that override SetUp or TearDown
 * call the versions here as well, otherwise state leaks from one test into the next.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"

/// A clean live world, clocks and log for each test.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::ClearCaptured();
    engine::SceneManager::Active().Clear(false);
    engine::FrameLoop::Reset();
    engine::Input::Writer::Reset();
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(0.02f);
    // The same seed for each test keeps random results independent of the order the tests run in.
    engine::Random::InitState(1);
  }
  void TearDown() override {
    engine::SceneManager::Active().Clear(false);
    engine::Time::SetTimeScale(1.0f);
  }
  engine::Scene& World() { return engine::SceneManager::Active(); }
  /// Runs frames of `dt` seconds.
  void Frames(int count, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) engine::FrameLoop::RunFrame(dt);
  }
};
