#pragma once
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

class Graphic;

/// The topmost graphic under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Vec2 screenPosition{0.0f};
  int depth = 0;  // draw order: higher is on top
  bool IsValid() const { return static_cast<bool>(gameObject); }
};

/// What a pointer notification carries: positions in screen pixels, the objects the
/// press and drag went to, and the state of the gesture.
struct PointerEventData {
  int pointerId = -1;  // -1 for the mouse, the finger id for a touch
  Vec2 position{0.0f};
  Vec2 delta{0.0f};  // since the previous frame
  Vec2 pressPosition{0.0f};
  Vec2 scrollDelta{0.0f};  // the mouse wheel this frame
  int button = 0;
  int clickCount = 0;
  float clickTime = 0.0f;
  bool dragging = false;
  bool eligibleForClick = false;
  /// Drags begin only past the event system's threshold; a control may switch this
  /// off when told a drag may start (sliders follow the pointer at once).
  bool useDragThreshold = true;
  bool used = false;

  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  void Use() { used = true; }
  bool IsPointerMoving() const { return delta != Vec2{0.0f}; }
};

}  // namespace engine
