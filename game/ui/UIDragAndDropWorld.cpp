#include "game/ui/UIDragAndDropWorld.h"

#include "engine/ui/ScrollRect.h"
#include "game/core/InputProcess.h"
#include "game/ui/Menu.h"

void UIDragAndDropWorld::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_inputProcess", _inputProcess);
  v("_menu", _menu);
  v("_menuPanel", _menuPanel);
}

engine::ScrollRect* UIDragAndDropWorld::Scroll() const {
  engine::GameObject* panel = _menuPanel.Get();
  return panel ? panel->GetComponentInChildren<engine::ScrollRect>() : nullptr;
}

// The item takes the drag notifications itself, so it passes them on to the scroll view:
// without that a drag that starts on an item would never scroll the panel.
void UIDragAndDropWorld::OnInitializePotentialDrag(engine::PointerEventData& data) {
  if (engine::ScrollRect* scroll = Scroll()) scroll->OnInitializePotentialDrag(data);
}

void UIDragAndDropWorld::OnBeginDrag(engine::PointerEventData& data) {
  if (engine::ScrollRect* scroll = Scroll()) scroll->OnBeginDrag(data);
}

void UIDragAndDropWorld::OnDrag(engine::PointerEventData& data) {
  const InputProcess* input = _inputProcess.Get();
  if (input && !input->IsMouseOverUI()) {
    Menu* menu = _menu.Get();
    engine::GameObject* panel = _menuPanel.Get();
    if (menu && panel) menu->StopScrolling(*panel);
    return;
  }
  if (engine::ScrollRect* scroll = Scroll()) scroll->OnDrag(data);
}

void UIDragAndDropWorld::OnEndDrag(engine::PointerEventData& data) {
  if (engine::ScrollRect* scroll = Scroll()) scroll->OnEndDrag(data);
}
