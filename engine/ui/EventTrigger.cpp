/*
 * Keeps `_held` while a press is open, so the up action runs once, on release or on being
 * disabled, whichever comes first.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::OnPointerDown(PointerEventData& data) {
  if (data.button != 0 || !IsActiveAndEnabled()) return;
  _held = true;
  onPointerDown.Invoke();
}

void EventTrigger::OnPointerUp(PointerEventData& data) {
  if (data.button != 0 || !_held) return;
  _held = false;
  onPointerUp.Invoke();
}

void EventTrigger::OnDisable() {
  if (!_held) return;
  _held = false;
  onPointerUp.Invoke();
}

}  // namespace engine
