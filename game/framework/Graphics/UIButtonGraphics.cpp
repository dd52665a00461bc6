/*
 * Turns a press into a static event and redraws the pips whenever the controller announces a
 * level, so the display follows the applied level rather than the press itself.
 */
#include "game/framework/Graphics/UIButtonGraphics.h"

#include "engine/ui/Image.h"
#include "game/framework/Graphics/GraphicsController.h"

namespace Orvane::Graphics {

void UIButtonGraphics::Fields(engine::FieldVisitor& v) {
  UIButton::Fields(v);
  v("_graphicsPip", _graphicsPip);
}

void UIButtonGraphics::OnEnable() {
  engine::Ref<UIButtonGraphics> self(this);
  *_changed = GraphicsController::onGraphicsChangedE.Subscribe([self](int level) {
    if (self) self->GraphicsChanged(level);
  });
  // Covers a level applied before this button subscribed; without a controller the pips stay as
  // they are until the next event.
  if (GraphicsController* c = GraphicsController::controller.Get()) GraphicsChanged(c->_graphicsLevel);
}

void UIButtonGraphics::OnDisable() { _changed->Reset(); }

void UIButtonGraphics::OnButtonPressed() {
  UIButton::OnButtonPressed();
  onButtonPressedE.Invoke();
}

void UIButtonGraphics::GraphicsChanged(int graphicsLevel) {
  for (size_t i = 0; i < _graphicsPip.size(); ++i)
    if (engine::Image* pip = _graphicsPip[i].Get())
      pip->sprite = graphicsLevel < static_cast<int>(i) ? _graphicsOff : _graphicsOn;
}

}  // namespace Orvane::Graphics
