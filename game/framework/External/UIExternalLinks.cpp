/*
 * Each URL method hands its own configured address to the browser and returns the browser's
 * answer. No event, stored mark or achievement is involved here, unlike links that go through
 * ExternalController.
 */
#include "game/framework/External/UIExternalLinks.h"

#include "engine/platform/Browser.h"

namespace Orvane::External {

bool UIExternalLinks::URLPrivacyPolicy() { return engine::Browser::OpenUrl(privacyPolicyUrl); }
bool UIExternalLinks::URLTwitter() { return engine::Browser::OpenUrl(twitterUrl); }
bool UIExternalLinks::URLDiscord() { return engine::Browser::OpenUrl(discordUrl); }
bool UIExternalLinks::URLYoutube() { return engine::Browser::OpenUrl(youtubeUrl); }

void UIExternalLinks::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("privacyPolicyUrl", privacyPolicyUrl);
  v("twitterUrl", twitterUrl);
  v("discordUrl", discordUrl);
  v("youtubeUrl", youtubeUrl);
}

}  // namespace Orvane::External
