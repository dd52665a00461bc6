#pragma once
#include <array>
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Unshared.h"
#include "game/framework/External/ExternalLink.h"

namespace Orvane::External {

/// Opens the outside pages that link buttons and the promotional button ask for, in the
/// system browser, and counts the visits that achievements need: the three video channels
/// (SUPER_SOCIAL once all three were opened, across starts) and the four promotions.
class ExternalController : public engine::Behaviour {
 public:
  /// One web address per link, in link order. Only web addresses are ever opened.
  std::array<std::string, ExternalLinkCount> urls;
  /// The store keys that mark the video channels 4, 5 and 6 as opened.
  std::array<std::string, 3> videoChannelKeys = {"VideoChannelA", "VideoChannelB", "VideoChannelDeveloper"};

  /// Opens the page of `link` (an ExternalLink value); true when the browser took it. Any
  /// other value opens nothing.
  bool OpenExternalLink(int link);

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Unshared<engine::Subscription> _external, _promotional;
};

}  // namespace Orvane::External
