#pragma once
#include "game/framework/UI/UIButton.h"

namespace Orvane::Email {

/// The data-deletion button: prepares the request mail.
class UIButtonSendEmail : public UI::UIButton {
 public:
  void OnButtonPressed() override;
};

}  // namespace Orvane::Email
