/*
 * Turns the link values raised by the two kinds of link button into browser calls, recording video
 * visits and reporting achievements on the way. Both events end in OpenExternalLink, which picks
 * the address by the link's number. The subscriptions last from OnEnable to OnDisable.
 */
#include "game/framework/External/ExternalController.h"

#include "engine/base/Log.h"
#include "engine/platform/Browser.h"
#include "engine/scene/Ref.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/Achievements/AchievementsController.h"
#include "game/framework/External/UIButtonExternal.h"
#include "game/framework/External/UIPromotionalLink.h"

namespace Orvane::External {

namespace {

// Does nothing when there is no achievements controller, so links still open without one.
void Report(Achievements::AchievementType type) {
  if (auto* achievements = Achievements::AchievementsController::controller()) achievements->FindAndUnlockAchievement(1, type);
}

}  // namespace

bool ExternalController::OpenExternalLink(int link) {
  if (link < 0 || link >= ExternalLinkCount) return false;
  using Achievements::AchievementType;
  const auto kind = static_cast<ExternalLink>(link);
  switch (kind) {
    case ExternalLink::VideoChannelA:
    case ExternalLink::VideoChannelB:
    case ExternalLink::DeveloperVideoChannel: {
      // Links 4, 5 and 6 map to keys 0, 1 and 2, so link 5 sets the second key. The mark is
      // written before the check below, so the current press counts towards the three.
      engine::KeyValueStore::SetInt(videoChannelKeys[static_cast<size_t>(link - 4)], 1);
      engine::KeyValueStore::Save();
      bool all = true;
      for (const std::string& key : videoChannelKeys) all = all && engine::KeyValueStore::GetInt(key, 0) == 1;
      if (all) Report(AchievementType::SUPER_SOCIAL);
      break;
    }
    case ExternalLink::PromotionA: Report(AchievementType::PROMO_GAME_A); break;
    case ExternalLink::PromotionB: Report(AchievementType::PROMO_GAME_B); break;
    case ExternalLink::PromotionC: Report(AchievementType::PROMO_GAME_C); break;
    case ExternalLink::PromotionD: Report(AchievementType::PROMO_GAME_D); break;
    default: break;
  }
  // Browser refuses anything but a plain web page, whatever the configuration holds.
  return engine::Browser::OpenUrl(urls[static_cast<size_t>(link)]);
}

void ExternalController::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  // Fields are named url0 to url11 by link number; reordering ExternalLink would pair existing
  // addresses with other links.
  for (size_t i = 0; i < urls.size(); ++i) v(("url" + std::to_string(i)).c_str(), urls[i]);
}

void ExternalController::OnEnable() {
  engine::Ref<ExternalController> self(this);
  *_external = UIButtonExternal::onButtonPressedE.Subscribe([self](ExternalLink link) {
    if (self) self->OpenExternalLink(static_cast<int>(link));
  });
  *_promotional = UIPromotionalLink::onButtonPressedE.Subscribe([self](ExternalLink link) {
    if (self) self->OpenExternalLink(static_cast<int>(link));
  });
}

void ExternalController::OnDisable() {
  _external->Reset();
  _promotional->Reset();
}

}  // namespace Orvane::External
