// The score display: hot spots gather the points earned at one place within their quiet time
// and release one label, which rises, flies to the counter and adds its points there; the
// counter counts towards its total in steps; the destruction feeds it by strips of the street.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CameraInstance.h"
#include "game/framework/Audio/AudioController.h"
#include "game/framework/Localisation/Language.h"
#include "game/ui/UIScoreHotSpot.h"
#include "game/ui/UIScoreHotSpotManager.h"
#include "game/ui/UIScorePoint.h"
#include "game/ui/UIScoreTotal.h"
#include "tests/game/GameTestFixture.h"

namespace {

using engine::Vec3;

constexpr const char* PointTemplate = "TestScorePoint";
constexpr const char* SpotTemplate = "TestScoreHotSpot";

void RegisterTemplates() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Templates::Register(PointTemplate, [](engine::Scene& store) -> engine::GameObject& {
    engine::GameObject& go = store.CreateObject(PointTemplate);
    go.AddComponent<engine::RectTransform>();
    go.AddComponent<engine::Text>();
    go.AddComponent<UIScorePoint>();
    return go;
  });
  engine::Templates::Register(SpotTemplate, [](engine::Scene& store) -> engine::GameObject& {
    engine::GameObject& go = store.CreateObject(SpotTemplate);
    go.AddComponent<UIScoreHotSpot>()._scorePointTemplate = &engine::Templates::Get(PointTemplate);
    return go;
  });
}

class ScoreDisplayTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterTemplates();
    engine::GameObject& cam = World().CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 10.0f;
    cam.transform().SetPosition({0.0f, 20.0f, -60.0f});
    cam.AddComponent<CameraInstance>();

    engine::GameObject& canvas = World().CreateObject("ScoreCanvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    engine::GameObject& counter = World().CreateObject("ScoreText", &canvas.transform());
    auto& rect = counter.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 1.0f};
    rect.anchoredPosition = {30.0f, -150.0f};
    counter.AddComponent<engine::Text>();
    total = &counter.AddComponent<UIScoreTotal>();

    manager = &World().CreateObject("UIScoreHotSpotManager").AddComponent<UIScoreHotSpotManager>();
    manager->_scoreHotSpotTemplate = &engine::Templates::Get(SpotTemplate);
  }

  std::vector<int> LabelScores() {
    std::vector<int> scores;
    for (UIScorePoint* point : World().FindObjectsOfType<UIScorePoint>()) scores.push_back(point->_score);
    return scores;
  }
  /// Runs `s` seconds at 60 frames a second.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  UIScoreTotal* total = nullptr;
  UIScoreHotSpotManager* manager = nullptr;
};

struct Addition {
  float at;  // seconds into the case
  int points;
  Vec3 position;
};

struct LabelCheck {
  float at;
  std::vector<int> labels;  // the points of the labels showing then, smallest first
};

struct GatherCase {
  const char* name;
  std::vector<Addition> additions;
  std::vector<LabelCheck> checks;
};

// Points at the same exact place within the quiet time make one label, released 3 s after the
// last of them; any other place makes its own; after a release the same place starts again.
TEST_F(ScoreDisplayTest, HotSpotsGatherPointsWithinTheirWindowAndReleaseOneLabel) {
  const Vec3 a{-5.0f, 17.0f, 0.0f}, b{-5.0f + 1e-4f, 17.0f, 0.0f};
  const GatherCase cases[] = {
      {"two batches at one place", {{0.0f, 10, a}, {2.0f, 5, a}}, {{3.2f, {}}, {4.9f, {}}, {5.1f, {15}}}},
      {"a hair apart", {{0.0f, 10, a}, {0.0f, 5, b}}, {{2.9f, {}}, {3.1f, {5, 10}}}},
      {"after the release", {{0.0f, 10, a}, {3.5f, 4, a}}, {{3.1f, {10}}, {6.4f, {10}}, {6.6f, {4, 10}}}},
  };
  for (const GatherCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (UIScorePoint* point : World().FindObjectsOfType<UIScorePoint>()) World().Destroy(point->gameObject());
    Frames(1);
    std::vector<std::pair<float, int>> steps;  // time, index: additions (>= 0) and checks (< 0)
    for (size_t i = 0; i < c.additions.size(); ++i) steps.emplace_back(c.additions[i].at, static_cast<int>(i));
    for (size_t i = 0; i < c.checks.size(); ++i) steps.emplace_back(c.checks[i].at, -1 - static_cast<int>(i));
    std::stable_sort(steps.begin(), steps.end(), [](auto& x, auto& y) { return x.first < y.first; });
    float now = 0.0f;
    for (const auto& [at, index] : steps) {
      Seconds(at - now);
      now = at;
      if (index >= 0) {
        manager->AddScore_(c.additions[index].points, c.additions[index].position);
        continue;
      }
      const LabelCheck& check = c.checks[static_cast<size_t>(-1 - index)];
      std::vector<int> scores = LabelScores();
      std::sort(scores.begin(), scores.end());
      EXPECT_EQ(scores, check.labels) << "at " << check.at << " s";
    }
    EXPECT_TRUE(manager->_dictionary.empty()) << "released spots are forgotten";
  }
}

TEST_F(ScoreDisplayTest, ALabelRisesThenFliesToTheCounterAndAddsItsPointsOnArrival) {
  engine::GameObject& sounds = World().CreateObject("InterfaceAudio");
  auto& audio = sounds.AddComponent<Orvane::Audio::AudioController>();
  audio._audioSources.emplace_back(&sounds.AddComponent<engine::AudioSource>());
  total->_arriveSound = engine::AudioClip::Create("chime", std::vector<float>(100, 0.1f));
  engine::AudioRecorder::Clear();
  manager->AddScore_(7, {0.0f, 17.0f, 0.0f});
  Seconds(3.1f);
  ASSERT_EQ(LabelScores(), std::vector<int>{7});
  UIScorePoint* label = World().FindObjectsOfType<UIScorePoint>().front();
  const float start = label->Position().y;
  Seconds(2.0f);
  EXPECT_EQ(label->_state, UIScorePoint::State::MoveUp);
  EXPECT_GT(label->Position().y, start) << "it rose";
  EXPECT_EQ(total->Score(), 0);
  // Turns to the counter 2.5 s after its release and gets there within a few seconds.
  for (int i = 0; i < 600 && total->Score() == 0; ++i) Frames(1);
  EXPECT_EQ(total->Score(), 7);
  EXPECT_EQ(engine::AudioRecorder::CountOf("chime"), 1) << "the counter chimes as the points arrive";
  Frames(1);
  EXPECT_TRUE(LabelScores().empty()) << "deleted on arrival";
}

struct CountCase {
  int from, to;
  std::vector<int> shown;  // after each step of 0.2 s
};

// With the defaults the shown value moves 2 points every 0.2 s towards the total, never past it.
TEST_F(ScoreDisplayTest, TheTotalCountsUpAndDownInSteps) {
  const CountCase cases[] = {
      {0, 21, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 21, 21}},
      {21, 16, {19, 17, 16, 16}},
      {16, 16, {16, 16}},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.to);
    total->SetScore(c.from);
    while (total->CountScore() != c.from) Frames(1);
    // Just after a step, so each step below is one.
    const int first = total->CountScore();
    Frames(1);
    ASSERT_EQ(first, c.from);
    total->SetScore(c.to);
    std::vector<int> shown;
    for (size_t i = 0; i < c.shown.size(); ++i) {
      Frames(12);
      shown.push_back(total->CountScore());
    }
    EXPECT_EQ(shown, c.shown);
  }
}

struct TextCase {
  int total;
  int shown;
  const char* text;
};

TEST_F(ScoreDisplayTest, TheCounterGroupsThousandsOnceTheTotalReachesAThousand) {
  const TextCase cases[] = {{999, 999, "Score: 999"}, {1234, 1234, "Score: 1,234"}, {1234, 998, "Score: 998"},
                            {2000000, 1234567, "Score: 1,234,567"}};
  // Straight to the total in one step.
  total->_scoreStep = 1 << 30;
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    total->SetScore(c.shown);
    while (total->CountScore() != c.shown) Frames(1);
    total->SetScore(c.total);
    EXPECT_EQ(total->ScoreText(), c.text);
  }
  using Orvane::Localisation::GroupedNumber;
  using Orvane::Localisation::Language;
  EXPECT_EQ(GroupedNumber(1234567, Language::German), "1.234.567");
  EXPECT_EQ(GroupedNumber(-1234, Language::French), "-1\u00A0234");
  EXPECT_EQ(GroupedNumber(123, Language::English), "123");
}

// The destruction's rule: a point a storey or car, gathered by the 10 m strip of street it
// happened over, at the strip's middle just above the street.
TEST_F(ScoreDisplayTest, StoreysAndCarsScoreByTheStripOfStreetTheyFellIn) {
  UIScoreHotSpotManager::StoreyShattered({1.0f, 30.0f, 0.5f});
  UIScoreHotSpotManager::StoreyShattered({9.0f, 15.0f, 0.0f});
  UIScoreHotSpotManager::CarSmashed({4.0f, 14.5f, -2.0f});
  UIScoreHotSpotManager::StoreyShattered({10.5f, 22.0f, 0.0f});
  ASSERT_EQ(manager->_dictionary.size(), 2u);
  const auto first = manager->_dictionary.find({5.0f, manager->_placeHeight, 0.0f});
  ASSERT_NE(first, manager->_dictionary.end());
  EXPECT_EQ(first->second->_score, 3);
  EXPECT_EQ(manager->_dictionary.count({15.0f, manager->_placeHeight, 0.0f}), 1u);
  manager->AddScore_(5, {std::nanf(""), 0.0f, 0.0f});
  EXPECT_EQ(manager->_dictionary.size(), 2u) << "a place that is no number scores nothing";
}

}  // namespace
