/*
 * Converts a value to anchors along one axis and pointer positions back to a value. Presses, drags
 * and the setters all end in Set, which clamps, moves the visuals and then notifies if asked.
 * OnEnable clamps the stored value without raising the event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("fillRect", fillRect);
  v("handleRect", handleRect);
  v("direction", direction);
  v("minValue", minValue);
  v("maxValue", maxValue);
  v("wholeNumbers", wholeNumbers);
  v("value", _value);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  _value = ClampValue(_value);
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // The limits may be given in reverse order: 10 and 0 still clamp to 0..10.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

// Clamped again on reading, since the public limits can change after the value was stored.
float Slider::Value() const { return ClampValue(_value); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
  // An empty range has no fraction to compute, so the visuals rest at the start.
  if (minValue == maxValue) return 0.0f;
  return InverseLerp(minValue, maxValue, Value());
}

void Slider::SetNormalizedValue(float t) { SetValue(LerpUnclamped(minValue, maxValue, Clamp01(t))); }

void Slider::Set(float v, bool notify) {
  const float next = ClampValue(v);
  // The visuals are still updated, as limits or direction may have changed, but no event is
  // raised.
  if (next == _value) {
    UpdateVisuals();
    return;
  }
  _value = next;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 lo{0.0f}, hi{1.0f};
    // At t = 0.25 a normal fill spans 0 to 0.25 and a reversed one 0.75 to 1.
    if (reversed)
      lo[axis] = 1.0f - t;
    else
      hi[axis] = t;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vec2 lo{0.0f}, hi{1.0f};
    // Equal anchors place the handle without stretching it along the axis.
    lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

void Slider::FollowPointer(const PointerEventData& data) {
  const RectTransform* area = nullptr;
  // The handle is tried first; a part whose parent has no RectTransform falls through to the next.
  for (const Ref<RectTransform>* part : {&handleRect, &fillRect}) {
    if (!*part) continue;
    if (const Transform* p = (*part)->transform().Parent()) area = p->gameObject().GetComponent<RectTransform>();
    if (area) break;
  }
  if (!area) area = gameObject().GetComponent<RectTransform>();
  if (!area) return;
  Vec2 local;
  if (!area->ScreenPointToLocal(data.position, local)) return;
  const UiRect r = area->Rect();
  const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  const float span = r.Size()[axis];
  if (span <= 0.0f) return;
  // With r.min at -50 and a span of 200, a local position of 0 gives 0.25, or 0.75 when reversed.
  float t = Clamp01((local[axis] - r.min[axis]) / span);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  if (data.button != 0) return;
  Selectable::OnPointerDown(data);
  if (IsActiveAndEnabled() && IsInteractable()) FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (data.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
  FollowPointer(data);
}

// Without the threshold, dragging follows the pointer from its first movement.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

}  // namespace engine
