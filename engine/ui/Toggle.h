#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

/// An on/off control. A click flips it (within a group: switches it on and the others
/// off); every change of value runs `onValueChanged` with the new value. `graphic`
/// (the check mark) shows while it is on, fading in 0.1 s (at once for silent sets).
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsOn() const { return _isOn; }
  /// Sets the value; a change runs `onValueChanged` and, when on, switches the group's others off.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* Group() const { return _group.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic(bool instant);

  bool _isOn = true;
  Ref<ToggleGroup> _group;
};

}  // namespace engine
