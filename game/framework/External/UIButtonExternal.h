#pragma once
#include "engine/base/Event.h"
#include "game/framework/External/ExternalLink.h"
#include "game/framework/UI/UIButton.h"

namespace Orvane::External {

/// A button that opens one of the outside pages (through the ExternalController).
class UIButtonExternal : public UI::UIButton {
 public:
  ExternalLink link = ExternalLink::DeveloperStorePage;
  static inline engine::Event<ExternalLink> onButtonPressedE;

  void OnButtonPressed() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Orvane::External
