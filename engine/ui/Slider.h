#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

/// A value between `minValue` and `maxValue` set by pressing or dragging along the
/// control. The fill's anchors stretch from the start to the value; the handle's anchors
/// sit at the value. Pointer positions are read along the handle's parent, else the
/// fill's parent, else the slider's own rectangle. Every change runs `onValueChanged`.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;

  float Value() const;
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float value);
  /// Moves the fill and handle to the value.
  void UpdateVisuals();

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void FollowPointer(const PointerEventData& data);

  float _value = 0.0f;
};

}  // namespace engine
