#include "game/ui/UIScorePoint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

/// Distance in front of the camera at which screen points become world points for the
/// arrival test (an orthographic camera gives the same x and y at any depth).
constexpr float ArrivalDepth = 1.0f;

float CanvasScale(const engine::GameObject& go) {
  const auto* canvas = go.GetComponentInParent<engine::Canvas>();
  return canvas ? std::max(canvas->ScaleFactor(), 1e-6f) : 1.0f;
}

/// Scale of the pop `t` of the way through: from nothing past the peak and back to 1.
float PopIn(float peak, float t) {
  if (t >= 1.0f) return 1.0f;
  if (t < 0.4f) return peak * (t / 0.4f);
  const float back = (t - 0.4f) / 0.6f;
  return peak + (1.0f - peak) * (1.0f - (1.0f - back) * (1.0f - back));
}

}  // namespace

void UIScorePoint::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_floatLerpStep", _floatLerpStep);
  v("_distanceBeforeAddToScore", _distanceBeforeAddToScore);
  v("_moveUpDistance", _moveUpDistance);
  v("_timeBeforeMovingTowardsTotalScore", _timeBeforeMovingTowardsTotalScore);
  v("_text", _text);
  v("_shadow", _shadow);
  v("_rectTransform", _rectTransform);
  v("_popSeconds", _popSeconds);
  v("_popScale", _popScale);
  v("_fontSize", _fontSize);
  v("_fontSizePerDoubling", _fontSizePerDoubling);
  v("_maxFontSize", _maxFontSize);
  v("_arrivalScale", _arrivalScale);
  v("_topMargin", _topMargin);
  v("_moveToPos", _moveToPos);
  v("_score", _score);
  v("_camera", _camera);
  v("_state", _state);
  v("_moveUpPos", _moveUpPos);
  v("_timeLeftBeforeMovingUp", _timeLeftBeforeMovingUp);
}

void UIScorePoint::Awake() {
  if (!_text) _text = gameObject().GetComponent<engine::Text>();
  if (!_rectTransform) _rectTransform = gameObject().GetComponent<engine::RectTransform>();
}

void UIScorePoint::SetText(const std::string& text) {
  // Bigger hauls read bigger: one step of size per doubling of the points.
  const float points = static_cast<float>(std::max(std::abs(_score), 1));
  const float size = std::min(_fontSize + _fontSizePerDoubling * std::log2(points), _maxFontSize);
  for (engine::Text* t : {_text.Get(), _shadow.Get()}) {
    if (!t) continue;
    t->text = text;
    t->fontSize = size;
  }
}

void UIScorePoint::SetScoreGained(int points) {
  _score = points;
  SetText("+" + std::to_string(points));
}

void UIScorePoint::SetScoreMinus(int points) {
  _score = points;
  // Through long long, so the most negative int has a size too.
  SetText("-" + std::to_string(std::llabs(static_cast<long long>(points))));
}

void UIScorePoint::Setup(const engine::Vec3& from, const engine::Vec3& to, std::function<void(int)> onReachDestination,
                         engine::Canvas* /*canvas*/, bool rightAligned, engine::Camera* camera) {
  _camera = camera;
  _onReachDestination = std::move(onReachDestination);
  const engine::Vec3 screen = camera ? camera->WorldToScreenPoint(from) : from;
  const float scale = CanvasScale(gameObject());
  _position = {screen.x, screen.y, 0.0f};
  _moveToPos = to;
  _moveUpPos = _position + engine::Vec3{0.0f, _moveUpDistance * scale, 0.0f};
  if (_topMargin > 0.0f) {
    // Below the top row: a label earned high up (or zoomed in on) starts and rises under it.
    // Off the sides it stays, and glides in from there.
    const float top = engine::Canvas::ScreenSize().y - _topMargin * scale - (_text ? _text->fontSize * scale : 0.0f);
    _position.y = std::min(_position.y, top);
    _moveUpPos.y = std::min(_moveUpPos.y, top);
  }
  _timeLeftBeforeMovingUp = engine::Time::GameTime() + _timeBeforeMovingTowardsTotalScore;
  if (engine::RectTransform* rect = _rectTransform.Get()) {
    rect->anchorMin = rect->anchorMax = engine::Vec2{0.0f};
    rect->pivot = rightAligned ? engine::Vec2{1.0f, 0.0f} : engine::Vec2{0.0f, 0.0f};
  }
  _state = State::MoveUp;
  _age = 0.0f;
  _arrived = false;
  Place();
}

void UIScorePoint::Update() {
  if (_arrived) return;
  _age += engine::Time::UnscaledDeltaTime();
  if (_state == State::MoveUp && engine::Time::GameTime() > _timeLeftBeforeMovingUp) {
    _state = State::MoveTowardsTotalScore;
    _glideLength = glm::length(engine::Vec2{_moveToPos - _position});
  }
  if (_state != State::None) {
    const engine::Vec3 target = _state == State::MoveUp ? _moveUpPos : _moveToPos;
    _position = glm::mix(_position, target, std::clamp(_floatLerpStep, 0.0f, 1.0f));
  }
  Place();

  // Arrived when the label's point and the counter's are this close in the world.
  engine::Vec2 gap{_position - _moveToPos};
  if (const engine::Camera* camera = _camera.Get()) {
    const engine::Vec3 a = camera->ScreenToWorldPoint({_position.x, _position.y, ArrivalDepth});
    const engine::Vec3 b = camera->ScreenToWorldPoint({_moveToPos.x, _moveToPos.y, ArrivalDepth});
    gap = engine::Vec2{a - b};
  }
  if (glm::length(gap) < _distanceBeforeAddToScore) {
    _arrived = true;
    if (_onReachDestination) _onReachDestination(_score);
    scene()->Destroy(gameObject());
  }
}

void UIScorePoint::Place() {
  engine::RectTransform* rect = _rectTransform.Get();
  if (!rect) return;
  rect->anchoredPosition = engine::Vec2{_position} / CanvasScale(gameObject());
  float scale = PopIn(_popScale, _popSeconds > 0.0f ? _age / _popSeconds : 1.0f);
  // On the way to the counter the label shrinks towards the counter's size.
  if (_state == State::MoveTowardsTotalScore && _glideLength > 1.0f) {
    const float left = std::clamp(glm::length(engine::Vec2{_moveToPos - _position}) / _glideLength, 0.0f, 1.0f);
    scale *= _arrivalScale + (1.0f - _arrivalScale) * left;
  }
  rect->transform().SetLocalScale(engine::Vec3{scale});
}
