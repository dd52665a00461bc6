#pragma once
#include <functional>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Text;
}  // namespace engine

/// A score label, "+" and its points, on the counter's canvas: it appears over the place in
/// the world where the points were earned, rises a little, waits, then glides to the counter
/// and hands its points over on arrival, and is deleted. Its position is kept in screen
/// pixels; each frame it covers `_floatLerpStep` of the way left to its target.
class UIScorePoint : public engine::Behaviour {
 public:
  enum class State { MoveUp = 0, MoveTowardsTotalScore = 1, None = 2 };

  // Set on the template.
  /// Share of the remaining way covered each frame, limited to [0, 1].
  float _floatLerpStep = 0.1f;
  /// World distance (x and y) to the counter's point at which the label has arrived.
  float _distanceBeforeAddToScore = 0.01f;
  /// How far above its start the label rises first, in canvas units (so the same share of
  /// the screen on any screen).
  float _moveUpDistance = 1.0f;
  /// Seconds of game time it rises before it heads for the counter.
  float _timeBeforeMovingTowardsTotalScore = 2.5f;
  /// The label's text and its dark copy behind it (may be absent); found when not set.
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Text> _shadow;
  engine::Ref<engine::RectTransform> _rectTransform;
  /// Seconds of the pop the label appears with (real time), and its peak scale.
  float _popSeconds = 0.3f;
  float _popScale = 1.5f;
  /// Font size of a one-point label, the size added per doubling of the points, and the cap.
  float _fontSize = 46.0f;
  float _fontSizePerDoubling = 6.0f;
  float _maxFontSize = 84.0f;
  /// Scale the label shrinks to as it reaches the counter.
  float _arrivalScale = 0.6f;
  /// Canvas units kept clear along the top (the buttons and the counter): a label earned
  /// high up starts, and rises, below them. 0: none.
  float _topMargin = 0.0f;

  // Run-time state.
  engine::Vec3 _moveToPos{0.0f};
  int _score = 0;
  std::function<void(int)> _onReachDestination;
  engine::Ref<engine::Camera> _camera;
  State _state = State::None;
  engine::Vec3 _moveUpPos{0.0f};
  float _timeLeftBeforeMovingUp = 0.0f;

  /// Shows "+" and the points.
  void SetScoreGained(int points);
  /// Shows "-" and the points' size.
  void SetScoreMinus(int points);
  /// Starts the label over `from` (world) towards `to` (screen pixels); `onReachDestination`
  /// gets the points on arrival. The canvas is not read. Right-aligned labels hang to the
  /// left of their point.
  void Setup(const engine::Vec3& from, const engine::Vec3& to, std::function<void(int)> onReachDestination,
             engine::Canvas* canvas, bool rightAligned, engine::Camera* camera);
  /// The label's point in screen pixels.
  const engine::Vec3& Position() const { return _position; }

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  void SetText(const std::string& text);
  void Place();
  /// The label's pivot in screen pixels.
  engine::Vec3 _position{0.0f};
  /// Screen distance from the start of the glide to the counter (for the shrink on the way).
  float _glideLength = 0.0f;
  float _age = 0.0f;
  bool _arrived = false;
};
