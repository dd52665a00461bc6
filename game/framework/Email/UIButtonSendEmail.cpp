/*
 * Passes a press on to the current EmailController after the base button handling; without a
 * controller nothing is sent.
 */
#include "game/framework/Email/UIButtonSendEmail.h"

#include "game/framework/Email/EmailController.h"

namespace Orvane::Email {

void UIButtonSendEmail::OnButtonPressed() {
  UIButton::OnButtonPressed();
  if (EmailController* email = EmailController::controller.Get()) email->SendEmail();
}

}  // namespace Orvane::Email
