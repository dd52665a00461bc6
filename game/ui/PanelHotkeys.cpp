/*
 * Turns at most one number key per frame into a click on the matching weapon button of the first
 * panel found open and at rest, going through the button's own onClick so that key and tap share
 * one path.
 */
#include "game/ui/PanelHotkeys.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HudLayout.h"
#include "game/ui/UIWeapon.h"
#include "game/framework/Tween/WindowTween.h"

void PanelHotkeys::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("_layout", _layout);
}

void PanelHotkeys::Update() {
  HudLayout* layout = _layout.Get();
  if (!layout) return;
  int key = 0;
  // The lowest digit wins when several go down in one frame: with 3 and 7, key stays 3.
  for (int k = 1; k <= 9 && key == 0; ++k)
    if (engine::Input::GetKeyDown(std::to_string(k))) key = k;
  if (key == 0) return;
  for (const HudLayout::Panel& panel : layout->_panels) {
    const Orvane::Tween::WindowTween* slide = panel.tween.Get();
    if (!slide || !slide->CheckOpen() || !slide->CheckIdle()) continue;
    if (key > static_cast<int>(panel.buttons.size())) return;
    engine::RectTransform* rect = panel.buttons[static_cast<size_t>(key - 1)].Get();
    if (!rect || !rect->gameObject().GetComponent<UIWeapon>()) return;
    auto* button = rect->gameObject().GetComponent<engine::Button>();
    if (button && button->IsActiveAndEnabled() && button->IsInteractable()) button->onClick.Invoke();
    return;
  }
}
