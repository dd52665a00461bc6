#pragma once
#include <string>

#include "game/framework/UI/UIToggle.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace Orvane::UI {

/// A tab: while its toggle is on its group shows and takes input, and the title names it.
class UIToggleCanvasGroup : public UIToggle {
 public:
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::Text> titleText;
  std::string titleAppendText;

  void ToggleValueChanged(engine::Toggle* inputToggle) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Orvane::UI
