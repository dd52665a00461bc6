/*
 * Puts the state that game tests share through static calls back to known values before each test,
 * and clears most of it again afterwards. Tests build objects in World() and advance them with
 * Frames().
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/SaveGameData.h"
#include "game/framework/Achievements/AchievementsController.h"
#include "game/framework/Cloud/CloudController.h"

/// A clean world, store, log and framework state for each test.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::ClearCaptured();
    engine::SceneManager::Active().Clear(false);
    engine::FrameLoop::Reset();
    engine::Time::SetTimeScale(1.0f);
    engine::KeyValueStore::DeleteAll();
    SaveGameData::SetPassPhrasePrefix(std::string(SaveGameData::DefaultPassPhrasePrefix));
    Orvane::Cloud::CloudController::SetPlatform(nullptr);
    Orvane::Achievements::AchievementsController::OfflineToOnlineMigrated = false;
    Orvane::Achievements::AchievementsController::OnlineToOfflineMigrated = false;
  }
  // The store is emptied after the world, so anything an object might write while it is being
  // cleared goes too.
  void TearDown() override {
    engine::SceneManager::Active().Clear(false);
    engine::Time::SetTimeScale(1.0f);
    engine::KeyValueStore::DeleteAll();
    Orvane::Cloud::CloudController::SetPlatform(nullptr);
  }
  engine::Scene& World() { return engine::SceneManager::Active(); }
  // Runs `count` frames of `dt` seconds each, a sixtieth by default. Tests that count on a certain
  // step pass their own.
  void Frames(int count, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) engine::FrameLoop::RunFrame(dt);
  }
};
