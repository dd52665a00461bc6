#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// Runs actions when a pointer goes down over its object and when that press ends
/// (wherever the pointer is then): for controls that act while held, such as a fire
/// button. Two fingers on it at once hold it as one: down with the first, up once the
/// last has let go. Needs a raycast target on the object or a child to be hit.
class EventTrigger : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  /// A press is still held over this object.
  bool IsHeld() const { return !_holders.empty(); }

  /// A press that is switched off with its object still ends: the up action runs then.
  void OnDisable() override;

 private:
  std::vector<int> _holders;  // the pointers holding it
};

}  // namespace engine
