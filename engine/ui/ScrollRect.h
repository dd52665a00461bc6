#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

/// A view port onto larger content that the pointer drags. `content` should be a child
/// of the view port (`viewport`, or this object when empty). After a drag the content
/// keeps its velocity, which decays by `decelerationRate` per second; past its edges it
/// springs back within about `elasticity` seconds (Elastic), stops at them (Clamped) or
/// goes anywhere (Unrestricted). Runs on real time, in the after-frame step.
/// Normalised positions: (0, 0) shows the content's bottom-left, (1, 1) its top-right.
class ScrollRect final : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  UiEvent<Vec2> onValueChanged;

  void Fields(FieldVisitor& v) override;
  void OnDisable() override;
  void LateUpdate() override;

  /// Content speed in canvas units per second.
  Vec2 Velocity() const { return _velocity; }
  void SetVelocity(const Vec2& v) { _velocity = v; }
  /// Stops the glide at once.
  void StopMovement() { _velocity = Vec2{0.0f}; }
  bool IsDragging() const { return _dragging; }
  /// Ends a drag in progress as if the pointer had come up: the content glides on with
  /// the drag's speed, and the rest of the gesture no longer moves it.
  void EndDrag();

  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(const Vec2& value);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

  /// One step of gliding and springing back over `deltaTime` seconds.
  void Step(float deltaTime);

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 private:
  RectTransform* View() const;
  void UpdateBounds();
  UiRect ContentBoundsInView() const;
  Vec2 CalculateOffset(const Vec2& delta) const;
  void SetContentAnchoredPosition(Vec2 position);
  void SetNormalizedAxis(float value, int axis);
  static float RubberDelta(float overStretching, float viewSize);

  Vec2 _velocity{0.0f};
  bool _dragging = false;
  Vec2 _pointerStartLocal{0.0f};
  Vec2 _contentStartPosition{0.0f};
  Vec2 _prevPosition{0.0f};
  UiRect _viewBounds, _contentBounds, _prevViewBounds, _prevContentBounds;
  bool _hasPrev = false;
};

}  // namespace engine
