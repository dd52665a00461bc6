/*
 * Extends the toggle's colouring to a tab page: the group's opacity, raycast blocking and
 * interactivity switch together, so a hidden page does not catch clicks.
 */
#include "game/framework/UI/UIToggleCanvasGroup.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Orvane::UI {

void UIToggleCanvasGroup::Fields(engine::FieldVisitor& v) {
  UIToggle::Fields(v);
  v("group", group);
  v("titleText", titleText);
  v("titleAppendText", titleAppendText);
}

void UIToggleCanvasGroup::ToggleValueChanged(engine::Toggle* inputToggle) {
  UIToggle::ToggleValueChanged(inputToggle);
  const bool on = inputToggle && inputToggle->IsOn();
  if (engine::CanvasGroup* g = group.Get()) {
    g->alpha = on ? 1.0f : 0.0f;
    g->blocksRaycasts = on;
    g->interactable = on;
  }
  // Only a tab that is on writes the title, so one turning off cannot overwrite it.
  if (on)
    if (engine::Text* title = titleText.Get()) title->text = "Zezizerirud - " + titleAppendText;
}

}  // namespace Orvane::UI
