#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// Runs actions when the primary pointer goes down over its object and when that press
/// ends (wherever the pointer is then): for controls that act while held, such as a
/// fire button. Needs a raycast target on the object or a child to be hit.
class EventTrigger : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  /// A press is still held over this object.
  bool IsHeld() const { return _held; }

  /// A press that is switched off with its object still ends: the up action runs then.
  void OnDisable() override;

 private:
  bool _held = false;
};

}  // namespace engine
