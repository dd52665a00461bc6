#pragma once
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Orvane::Email {

/// The player's request to have their data deleted, as a mail prepared in the desktop's
/// mail program (a mailto: address handed over like a web page, never through a shell).
class EmailController : public engine::Behaviour {
 public:
  static inline engine::Ref<EmailController> controller;
  /// The publisher's data-deletion address.
  std::string recipient;
  /// The developer's data address, in copy.
  std::string cc;
  std::string subject = "Request: Data Deletion";
  std::vector<std::string> recipients;
  std::vector<std::string> ccRecipients;

  /// Marks the request ("SubmittedDataDeletion") and opens the mail; false when nothing
  /// could be opened (the addresses were refused or no mail program started).
  bool SendEmail();
  /// "{0} ({1})": the subject and the product name.
  std::string MailSubject() const;
  /// "Hello, Please can you delete my data for {0} id: {1}".
  static std::string MailBody();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Orvane::Email
