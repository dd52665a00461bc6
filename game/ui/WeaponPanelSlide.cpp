/*
 * Slides a panel between two anchored positions along a progress value. TriggerTransition flips
 * the target and starts the motion, Update moves progress towards that end and stops there, and
 * Place turns it into a position.
 */
#include "game/ui/WeaponPanelSlide.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::Tween {

void WeaponPanelSlide::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("_closedPosition", _closedPosition);
  v("_openPosition", _openPosition);
  v("_duration", _duration);
  v("_toggleImage", _toggleImage);
  v("_closeOnEscape", _closeOnEscape);
}

void WeaponPanelSlide::Start() {
  Place();
  if (engine::GameObject* back = _closeOnEscape.Get()) back->SetActive(_open);
}

void WeaponPanelSlide::TriggerTransition(bool close) {
  if (_moving) return;
  if (close && !_open) return;
  _open = !_open;
  _moving = true;
  if (engine::GameObject* back = _closeOnEscape.Get()) back->SetActive(_open);
}

void WeaponPanelSlide::Update() {
  if (!_moving) return;
  // A duration of zero or less completes the slide in one frame.
  const float step = _duration > 0.0f ? engine::Time::DeltaTime() / _duration : 1.0f;
  _progress = std::clamp(_progress + (_open ? step : -step), 0.0f, 1.0f);
  if (_progress <= 0.0f || _progress >= 1.0f) _moving = false;
  Place();
}

void WeaponPanelSlide::Place() {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  // Smoothstep eases both ends: progress 0.25 gives 0.0625 * 2.5, about 0.16 of the way, while 0
  // and 1 stay exact.
  const float t = _progress * _progress * (3.0f - 2.0f * _progress);
  rect->anchoredPosition = _closedPosition + (_openPosition - _closedPosition) * t;
}

}  // namespace Orvane::Tween
