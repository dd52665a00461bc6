#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("isOn", _isOn);
  v("graphic", graphic);
  v("group", _group);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = _group.Get()) {
    g->Register(*this);
    // Two toggles of one group switched on together: the later one wins.
    if (_isOn) g->NotifyToggleOn(*this, false);
  }
  ShowGraphic(true);
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = _group.Get()) g->Unregister(*this);
  Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = _group.Get()) old->Unregister(*this);
  _group = group;
  if (group && IsActiveAndEnabled()) {
    group->Register(*this);
    if (_isOn) group->NotifyToggleOn(*this);
  }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* g = _group.Get();
  // The last toggle on in a group that does not allow none stays on.
  if (!on && _isOn && g && !g->allowSwitchOff && IsActiveAndEnabled() && g->ActiveToggles().size() == 1) return;
  if (on == _isOn) return;
  _isOn = on;
  if (on && g && IsActiveAndEnabled()) g->NotifyToggleOn(*this, notify);
  ShowGraphic(!notify);  // silent sets are for setting up, so they show at once
  if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::ShowGraphic(bool instant) {
  if (Graphic* mark = graphic.Get()) mark->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f);
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!_isOn);
}

}  // namespace engine
