#pragma once
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"
#include "game/framework/UI/UIButton.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Orvane::Graphics {

/// The graphics-level button: each press asks the controller for the next level; a row of
/// pips shows the level (pips 0 to the level lit).
class UIButtonGraphics : public Orvane::UI::UIButton {
 public:
  static inline engine::Event<> onButtonPressedE;

  std::vector<engine::Ref<engine::Image>> _graphicsPip;
  std::shared_ptr<engine::Sprite> _graphicsOn;
  std::shared_ptr<engine::Sprite> _graphicsOff;

  void OnButtonPressed() override;
  void GraphicsChanged(int graphicsLevel);

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Unshared<engine::Subscription> _changed;
};

}  // namespace Orvane::Graphics
