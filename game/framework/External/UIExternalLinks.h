#pragma once
#include <string>

#include "engine/scene/Behaviour.h"

namespace Orvane::External {

/// Four fixed pages for buttons that call these directly (privacy policy, the developer's
/// social-network page, the community chat server, the developer's video channel).
class UIExternalLinks : public engine::Behaviour {
 public:
  std::string privacyPolicyUrl;
  std::string twitterUrl;
  std::string discordUrl;
  std::string youtubeUrl;

  bool URLPrivacyPolicy();
  bool URLTwitter();
  bool URLDiscord();
  bool URLYoutube();

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Orvane::External
