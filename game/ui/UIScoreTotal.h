#pragma once
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"

namespace engine {
class AudioClip;
class Canvas;
class RectTransform;
class Text;
}  // namespace engine

/// The score counter on the play HUD: holds the total and shows it counting towards it in
/// steps of `_scoreStep` every `_delayBeforeCount` seconds ("Score: 1,234"). Score labels fly
/// to `_scoreMoveEndPos` and add their points on arrival; each arrival pops the counter.
/// Registers itself as the instance when created.
class UIScoreTotal : public engine::Behaviour {
 public:
  static inline engine::Ref<UIScoreTotal> _instance;
  static UIScoreTotal* Instance() { return _instance.Get(); }

  // Set on the scene object.
  /// The counter's text; found on the object when not set.
  engine::Ref<engine::Text> _text;
  /// A dark copy of the text just below it, so it reads over a bright sky (may be absent).
  engine::Ref<engine::Text> _shadow;
  /// Seconds of game time between two counting steps.
  float _delayBeforeCount = 0.2f;
  /// Points per counting step.
  int _scoreStep = 2;
  /// The canvas above the counter; found when not set.
  engine::Ref<engine::Canvas> _canvas;
  /// The point the labels fly to.
  engine::Ref<engine::RectTransform> _scoreMoveEndPos;
  /// The rectangle that pops when points arrive (the counter's backing; may be absent).
  engine::Ref<engine::RectTransform> _popTarget;
  /// Played through the interface audio as points arrive (may be absent).
  std::shared_ptr<engine::AudioClip> _arriveSound;
  /// Scale at the start of a pop and its seconds back to 1 (real time).
  float _popScale = 1.18f;
  float _popSeconds = 0.25f;

  /// The total (what the counter counts towards).
  int Score() const { return _totalScore; }
  void SetScore(int score);
  /// Adds arrived points to the total and pops the counter.
  void AddScore(int points);
  /// The value shown now.
  int CountScore() const { return _countScore; }
  engine::Canvas* Canvas() const { return _canvas.Get(); }
  /// Where the labels fly to, in screen pixels (the counter itself when no point is set).
  engine::Vec3 ScoreMoveEndPos() const;
  /// The counter's text for the shown value: "Score: " and the value, its thousands grouped
  /// once the total reaches 1000.
  std::string ScoreText() const;
  /// One counting step: the shown value moves `_scoreStep` towards the total, not past it.
  void CountStep();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  engine::Routine Count();
  void RefreshText();

  int _totalScore = 0;
  int _countScore = 0;
  /// Seconds since the last pop; at or above `_popSeconds` the counter rests.
  float _popAge = 1e9f;
  engine::Unshared<engine::Subscription> _languageChanged;
};
