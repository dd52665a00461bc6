/*
 * Builds the data-deletion mail from the configured addresses, the product name and the device
 * identifier, and hands it to the mail program. The live instance registers itself in the static
 * controller reference.
 */
#include "game/framework/Email/EmailController.h"

#include "engine/base/Log.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Device.h"
#include "engine/storage/KeyValueStore.h"

namespace Orvane::Email {

std::string EmailController::MailSubject() const { return subject + " (" + engine::Device::ProductName() + ")"; }

std::string EmailController::MailBody() {
  return "Hello, Please can you delete my data for " + engine::Device::ProductName() +
         " id: " + engine::Device::UniqueIdentifier();
}

bool EmailController::SendEmail() {
  // Stored before the mail opens, so the mark stays even when SendEmail returns false.
  engine::KeyValueStore::SetInt("SubmittedDataDeletion", 1);
  engine::KeyValueStore::Save();
  const bool opened = engine::Browser::OpenMail(recipient, cc, MailSubject(), MailBody());
  engine::Log::Info(std::string("Share result: ") + (opened ? "opened" : "not opened") + ", selected app: mail program");
  return opened;
}

void EmailController::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("recipient", recipient);
  v("cc", cc);
  v("subject", subject);
}

void EmailController::Awake() {
  controller = this;
  recipients = {recipient};
  ccRecipients = {cc};
}

void EmailController::OnDestroy() {
  // Clears the reference only if it is still this instance, so a newer controller stays registered
  // when an older one is destroyed.
  if (controller.Get() == this) controller = nullptr;
}

}  // namespace Orvane::Email
