/*
 * Connects a toolkit button's click to the virtual press, so a derived button's override runs, and
 * detaches that listener again on destruction.
 */
#include "game/framework/UI/UIButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Orvane::UI {

void UIButton::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("btn", btn);
  v("_clickListener", _clickListener);
}

void UIButton::Awake() {
  btn = gameObject().GetComponent<engine::Button>();
  if (!btn) return;
  if (_clickListener != 0) btn->onClick.RemoveListener(_clickListener);
  // The lambda tests a Ref instead of using `this`, so a click arriving after the component is
  // gone does nothing.
  engine::Ref<UIButton> self(this);
  _clickListener = btn->onClick.AddListener([self] {
    if (self) self->OnButtonPressed();
  });
}

void UIButton::OnDestroy() {
  if (btn && _clickListener != 0) btn->onClick.RemoveListener(_clickListener);
  _clickListener = 0;
}

void UIButton::OnButtonPressed() { onUIButtonPressedE.Invoke(); }

}  // namespace Orvane::UI
