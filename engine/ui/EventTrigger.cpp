/*
 * Keeps a list of the pointers holding a control so that overlapping presses act as one: the down
 * event fires as the list gains its first entry, the up event as it loses its last.
 */
#include "engine/ui/EventTrigger.h"

#include <algorithm>

namespace engine {

void EventTrigger::OnPointerDown(PointerEventData& data) {
  if (data.button != 0 || !IsActiveAndEnabled()) return;
  if (std::find(_holders.begin(), _holders.end(), data.pointerId) != _holders.end()) return;
  _holders.push_back(data.pointerId);
  if (_holders.size() == 1) onPointerDown.Invoke();
}

void EventTrigger::OnPointerUp(PointerEventData& data) {
  if (data.button != 0) return;
  const auto it = std::find(_holders.begin(), _holders.end(), data.pointerId);
  if (it == _holders.end()) return;
  _holders.erase(it);
  if (_holders.empty()) onPointerUp.Invoke();
}

void EventTrigger::OnDisable() {
  if (_holders.empty()) return;
  // Cleared before the event runs, so a listener that asks IsHeld gets false.
  _holders.clear();
  onPointerUp.Invoke();
}

}  // namespace engine
