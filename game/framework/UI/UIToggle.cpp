/*
 * Keeps the background and icon colours in step with a toolkit toggle. Awake fills in missing
 * references, and Start subscribes to value changes and applies the current value once. Both
 * routes end in the virtual ToggleValueChanged, so a derived toggle extends that one method.
 */
#include "game/framework/UI/UIToggle.h"

#include <exception>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Orvane::UI {

void UIToggle::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("toggle", toggle);
  v("image", image);
  v("icon", icon);
  v("_listener", _listener);
}

void UIToggle::Awake() {
  // Only an unset reference is looked up, so one assigned beforehand wins.
  if (!toggle) toggle = gameObject().GetComponent<engine::Toggle>();
  if (!image) image = gameObject().GetComponent<engine::Image>();
}

void UIToggle::Start() {
  try {
    engine::Toggle* t = toggle.Get();
    if (!t) throw std::runtime_error("no toggle on the object");
    // A clone copies the toggle with its listeners: drop the one that calls the original.
    if (_listener != 0) t->onValueChanged.RemoveListener(_listener);
    engine::Ref<UIToggle> self(this);
    engine::Ref<engine::Toggle> target = t;
    _listener = t->onValueChanged.AddListener([self, target](bool) {
      if (self) self->ToggleValueChanged(target.Get());
    });
    // The listener hears only changes, so the starting value is applied by hand; a derived
    // override runs here too.
    ToggleValueChanged(t);
  } catch (const std::exception& e) {
    engine::Log::Error("UIToggle on " + gameObject().name + " could not start:\n" + e.what());
  }
}

void UIToggle::OnDestroy() {
  if (toggle && _listener != 0) toggle->onValueChanged.RemoveListener(_listener);
  _listener = 0;
}

void UIToggle::ToggleValueChanged(engine::Toggle* inputToggle) {
  // A null toggle counts as off.
  const bool on = inputToggle && inputToggle->IsOn();
  if (engine::Image* background = image.Get()) background->color = on ? selectedColor : unselectedColor;
  if (engine::Image* i = icon.Get()) i->color = on ? selectedIconColor : unselectedIconColor;
}

}  // namespace Orvane::UI
