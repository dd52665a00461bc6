/*
 * Tracks enabled controls in a shared list and derives one display state from the pointer flags,
 * interactability and the event system's selection. Pointer handlers update a flag and call
 * RefreshState, which cross-fades the target graphic when the state differs from the one last
 * shown. Changes that bring no pointer event, such as a canvas group turning interaction off,
 * appear at the next RefreshAll.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// The vector is allocated once and never destroyed, so controls torn down during program exit can
// still remove themselves from it.
std::vector<Selectable*>& All() {
  static auto* all = new std::vector<Selectable*>();
  return *all;
}
}  // namespace

void Selectable::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("interactable", interactable);
  v("transition", transition);
  v("colors.normalColor", colors.normalColor);
  v("colors.highlightedColor", colors.highlightedColor);
  v("colors.pressedColor", colors.pressedColor);
  v("colors.selectedColor", colors.selectedColor);
  v("colors.disabledColor", colors.disabledColor);
  v("colors.colorMultiplier", colors.colorMultiplier);
  v("colors.fadeDuration", colors.fadeDuration);
  v("targetGraphic", targetGraphic);
}

void Selectable::Awake() {
  _pointerInside = _pointerDown = false;  // a clone of a live control starts untouched
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  auto& all = All();
  // The search keeps a control in the list once, however often it is enabled.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
  _shownValid = false;
  RefreshState(true);
}

void Selectable::OnDisable() {
  std::erase(All(), this);
  _pointerInside = _pointerDown = false;
  // White is neutral for a multiplied tint, so the graphic returns to its own colour at once.
  if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->CrossFadeColor(Color::White(), 0.0f);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::For(gameObject()).interactable; }

Selectable::SelectionState Selectable::CurrentSelectionState() const {
  // The order of the tests is the priority. Sliding off with the button held leaves Pressed,
  // because both flags are needed, and sliding back on restores it.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_pointerDown && _pointerInside) return SelectionState::Pressed;
  if (_pointerInside) return SelectionState::Highlighted;
  if (EventSystem::CurrentSelectedGameObject() == &gameObject()) return SelectionState::Selected;
  return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
  const SelectionState state = CurrentSelectionState();
  // An instant refresh skips this early exit, so it reapplies the colour even when the state is
  // unchanged.
  if (_shownValid && state == _shown && !instant) return;
  _shown = state;
  _shownValid = true;
  Graphic* g = targetGraphic.Get();
  if (!g || transition != Transition::ColorTint) return;
  Color c;
  switch (state) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration);
}

void Selectable::RefreshAll() {
  const auto all = All();  // a refresh never adds or removes, but stay safe
  for (Selectable* s : all) s->RefreshState();
}

void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button != 0) return;
  if (IsInteractable()) EventSystem::SetSelectedGameObject(&gameObject());
  // Set even when not interactable, so a control enabled in mid-press shows as pressed at its next
  // refresh.
  _pointerDown = true;
  RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& data) {
  if (data.button != 0) return;
  _pointerDown = false;
  RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  _pointerInside = true;
  RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  _pointerInside = false;
  RefreshState();
}

}  // namespace engine
