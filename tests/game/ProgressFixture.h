/*
 * Prepares the statistics, cloud and achievement controllers for tests of player progress. SetUp
 * supplies the achievement list and the recording service, but the controllers exist only after
 * CreateControllers(). Find() and SignIn() go through the static controller accessors, so a test
 * calls CreateControllers() before either of them.
 */
#pragma once
#include <memory>
#include <stdexcept>

#include "content/achievements/Achievements.h"
#include "game/framework/Achievements/AchievementsController.h"
#include "game/framework/Cloud/CloudController.h"
#include "game/framework/Cloud/RecordingSocialPlatform.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "tests/game/GameTestFixture.h"

/// The framework's controllers in a clean world, with fresh achievement assets and a
/// recording online service.
class ProgressTest : public GameTest {
 protected:
  using Achievement = Orvane::Achievements::Achievement;
  using AchievementType = Orvane::Achievements::AchievementType;
  using AchievementsController = Orvane::Achievements::AchievementsController;
  using CloudController = Orvane::Cloud::CloudController;
  using StatisticsController = Orvane::Statistics::StatisticsController;

  void SetUp() override {
    // The base has to run first: it sets the platform to null, which would otherwise discard the
    // service installed below.
    GameTest::SetUp();
    AchievementsController::SetAchievementList(BuildAchievements());
    service = std::make_shared<Orvane::Cloud::RecordingSocialPlatform>();
    CloudController::SetPlatform(service);
  }
  void TearDown() override {
    GameTest::TearDown();
    // The list is static and would pass to the next test. It is emptied after the base has cleared
    // the world and its controllers.
    AchievementsController::SetAchievementList({});
  }

  /// Creates the controllers as the first scene does and runs their first frame.
  AchievementsController& CreateControllers() {
    World().CreateObject("StatisticsController").AddComponent<StatisticsController>();
    World().CreateObject("CloudController").AddComponent<CloudController>();
    auto& achievements = World().CreateObject("AchievementsController").AddComponent<AchievementsController>();
    Frames(1);
    return achievements;
  }
  // Returns a reference to the controller's own achievement, so changes to it show there. A type
  // missing from the list throws, which fails the test at once.
  static Achievement& Find(AchievementType type) {
    for (auto& a : AchievementsController::controller()->achievements)
      if (a->achievementType == type) return *a;
    throw std::runtime_error("no achievement of that type");
  }
  /// Online play on and signed in.
  void SignIn() {
    CloudController::SetCloudEnabled(true);
    CloudController::controller()->AuthenticateUser();
  }

  // Shared with the cloud controller, so a test can read here what the game sent to the service.
  std::shared_ptr<Orvane::Cloud::RecordingSocialPlatform> service;
};
