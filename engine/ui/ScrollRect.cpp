/*
 * Scrolls a content rectangle behind a view by writing the content's anchoredPosition. Drag and
 * wheel handlers move it as pointer events arrive; LateUpdate then runs Step, which springs
 * overshoot back or glides, measures drag speed for the glide after release, and reports changes.
 * The maths rests on _viewBounds and _contentBounds, both in the view's own space, so UpdateBounds
 * has to run before CalculateOffset. Step uses unscaled time, so slowing the game does not slow
 * the list.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("content", content);
  v("viewport", viewport);
  v("horizontal", horizontal);
  v("vertical", vertical);
  v("movementType", movementType);
  v("elasticity", elasticity);
  v("inertia", inertia);
  v("decelerationRate", decelerationRate);
  v("scrollSensitivity", scrollSensitivity);
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

UiRect ScrollRect::ContentBoundsInView() const {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  if (!view || !c) return {};
  // Going through screen space works however many objects lie between view and content, and takes
  // in their scale and rotation; rotation is why all four corners are measured below.
  const Mat3 toView = glm::inverse(view->LocalToScreen()) * c->LocalToScreen();
  const UiRect r = c->Rect();
  const Vec2 corners[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
  UiRect b{TransformPoint2D(toView, r.min), TransformPoint2D(toView, r.min)};
  for (const Vec2& p : corners) {
    const Vec2 q = TransformPoint2D(toView, p);
    b.min = glm::min(b.min, q);
    b.max = glm::max(b.max, q);
  }
  return b;
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  if (!view || !c) return;
  _viewBounds = view->Rect();
  UiRect b = ContentBoundsInView();
  // Content smaller than the view counts as view-sized, placed by its pivot.
  Vec2 size = b.Size(), centre = b.Center();
  const Vec2 excess = _viewBounds.Size() - size;
  for (int axis = 0; axis < 2; ++axis)
    if (excess[axis] > 0.0f) {
      // Keeps the pivot side in place while padding: content from 60 to 100 with pivot 1 in a view
      // from 0 to 100 has an excess of 60, so its centre moves from 80 to 50 and its bounds become
      // 0 to 100.
      centre[axis] -= excess[axis] * (c->pivot[axis] - 0.5f);
      size[axis] = _viewBounds.Size()[axis];
    }
  _contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// Gives the correction that closes a gap at a view edge once the content has moved by `delta`.
// With a view of 0 to 100 and content of -50 to 150, a delta of 70 puts the lower edge at 20, so
// the offset is -20. UpdateBounds makes content at least view-sized, so gaps cannot open at both
// ends of an axis.
Vec2 ScrollRect::CalculateOffset(const Vec2& delta) const {
  Vec2 offset{0.0f};
  if (movementType == MovementType::Unrestricted) return offset;
  const bool enabled[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabled[axis]) continue;
    const float lo = _contentBounds.min[axis] + delta[axis], hi = _contentBounds.max[axis] + delta[axis];
    const float minOffset = _viewBounds.min[axis] - lo, maxOffset = _viewBounds.max[axis] - hi;
    if (minOffset < -0.001f)
      offset[axis] = minOffset;
    else if (maxOffset > 0.001f)
      offset[axis] = maxOffset;
  }
  return offset;
}

float ScrollRect::RubberDelta(float over, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // Grows ever more slowly with the pull and stays below viewSize: 200 over in a view of 110 gives
  // 55.
  return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * Sign(over);
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  // Bounds are refreshed with the move, so later steps in the same call see the new place.
  if (position != c->anchoredPosition) {
    c->anchoredPosition = position;
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
  if (data.button != 0) return;
  _velocity = Vec2{0.0f};  // touching a gliding list stops it
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (data.button != 0 || !IsActiveAndEnabled() || !content) return;
  RectTransform* view = View();
  if (!view) return;
  UpdateBounds();
  if (!view->ScreenPointToLocal(data.position, _pointerStartLocal)) return;
  // OnDrag measures from this pair of starting points rather than adding up small moves, so
  // rounding and edge corrections do not build up.
  _contentStartPosition = content->anchoredPosition;
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!_dragging || data.button != 0 || !IsActiveAndEnabled() || !content) return;
  Vec2 local;
  if (!View()->ScreenPointToLocal(data.position, local)) return;
  UpdateBounds();
  Vec2 position = _contentStartPosition + (local - _pointerStartLocal);
  const Vec2 offset = CalculateOffset(position - content->anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic)
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], _viewBounds.Size()[axis]);
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  if (data.button != 0) return;
  // The velocity is kept, as Step glides on with it.
  _dragging = false;
}

void ScrollRect::EndDrag() {
  if (!_dragging) return;
  if (EventSystem::IsDragging(&gameObject())) EventSystem::EndDragOn(&gameObject());  // sends OnEndDrag here
  // Covers a drag the event system no longer knows of, for which no OnEndDrag would come.
  _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vec2 delta = data.scrollDelta;
  delta.y *= -1.0f;  // wheel up shows what lies above
  if (vertical && !horizontal) {
    // On a one-axis list the stronger wheel axis drives it, so a sideways wheel still scrolls a
    // vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  Vec2 position = content->anchoredPosition + delta * scrollSensitivity * 20.0f;
  // Elastic content may overshoot here; Step springs it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
  _dragging = false;
  _velocity = Vec2{0.0f};
  // The first Step after re-enabling then only records its state and reports no change.
  _hasPrev = false;
}

void ScrollRect::LateUpdate() { Step(Time::UnscaledDeltaTime()); }

void ScrollRect::Step(float dt) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  const Vec2 offset = CalculateOffset(Vec2{0.0f});
  if (!_dragging && (offset != Vec2{0.0f} || _velocity != Vec2{0.0f}) && dt > 0.0f) {
    Vec2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = _velocity[axis];
        // The spring starts from the glide's speed, so content that runs past an edge turns back
        // smoothly.
        position[axis] = SmoothDamp(c->anchoredPosition[axis], c->anchoredPosition[axis] + offset[axis], speed,
                                    std::max(elasticity, 1e-4f), dt);
        if (std::fabs(speed) < 1.0f) speed = 0.0f;
        _velocity[axis] = speed;
      } else if (inertia) {
        // Raising the rate to `dt` makes the slowdown independent of frame rate: a rate of 0.25
        // leaves half the speed after half a second.
        _velocity[axis] *= std::pow(decelerationRate, dt);
        if (std::fabs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
        position[axis] += _velocity[axis] * dt;
      } else {
        _velocity[axis] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
    SetContentAnchoredPosition(position);
  }
  if (_dragging && inertia && dt > 0.0f) {
    const Vec2 fresh = (c->anchoredPosition - _prevPosition) / dt;
    // Blending evens out jerky pointer moves: at a `dt` of 0.02 the newest speed counts for a
    // fifth.
    _velocity = Lerp(_velocity, fresh, dt * 10.0f);
  }
  if (_hasPrev && (_viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds ||
                   c->anchoredPosition != _prevPosition))
    onValueChanged.Invoke(NormalizedPosition());
  // Recorded after the listeners ran, so a move they make themselves does not trigger another
  // report next frame.
  _prevPosition = c->anchoredPosition;
  _prevViewBounds = _viewBounds;
  _prevContentBounds = _contentBounds;
  _hasPrev = true;
}

Vec2 ScrollRect::NormalizedPosition() const {
  auto* self = const_cast<ScrollRect*>(this);
  self->UpdateBounds();
  Vec2 out{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = _contentBounds.Size()[axis] - _viewBounds.Size()[axis];
    // With nothing hidden the division below would blow up, so the answer is simply one end or the
    // other.
    if (std::fabs(hidden) < 1e-4f) {
      out[axis] = _viewBounds.min[axis] > _contentBounds.min[axis] ? 1.0f : 0.0f;
      continue;
    }
    // 0 means the lower or left edges meet, 1 the upper or right ones: a view of 0 to 100 over
    // content of -50 to 150 hides 100 and gives 0.5.
    out[axis] = (_viewBounds.min[axis] - _contentBounds.min[axis]) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(const Vec2& value) {
  SetNormalizedAxis(value.x, 0);
  SetNormalizedAxis(value.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  const float hidden = _contentBounds.Size()[axis] - _viewBounds.Size()[axis];
  // NormalizedPosition solved for the content's lower edge: with 100 hidden and the view starting
  // at 0, a value of 0.25 wants it at -25. The value is not clamped to 0 and 1.
  const float wantedMin = _viewBounds.min[axis] - value * hidden;
  const float move = wantedMin - _contentBounds.min[axis];
  if (std::fabs(move) > 0.001f) {
    Vec2 p = c->anchoredPosition;
    p[axis] += move;
    c->anchoredPosition = p;  // direct: a set position applies on either axis
    _velocity[axis] = 0.0f;
    UpdateBounds();
  }
}

}  // namespace engine
