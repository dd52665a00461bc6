#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

class InputProcess;
class Menu;

namespace engine {
class ScrollRect;
}

/// On an item of a scrolling menu panel: while the player's drag stays over the interface
/// the panel scrolls as usual (the item hands the drag on to the panel's scroll view); as
/// soon as the drag crosses into the world the panel stops and lets go of the drag.
class UIDragAndDropWorld : public engine::Behaviour,
                           public engine::IInitializePotentialDragHandler,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
 public:
  /// The pointer-input controller that knows whether the pointer is over the interface.
  engine::Ref<InputProcess> _inputProcess;
  /// The weapon menu.
  engine::Ref<Menu> _menu;
  /// The panel that holds the scroll view.
  engine::Ref<engine::GameObject> _menuPanel;

  void Fields(engine::FieldVisitor& v) override;
  void OnInitializePotentialDrag(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

 private:
  engine::ScrollRect* Scroll() const;
};
