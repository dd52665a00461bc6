#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// A control that runs its click actions when pressed and released over it while
/// interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& data) override;
  /// Runs the click actions as a click would (when active and interactable).
  void Press();
};

}  // namespace engine
