#pragma once
#include <memory>
#include <string>

#include "game/framework/External/ExternalLink.h"

namespace engine {
class Sprite;
}

namespace Orvane::External {

/// One of the developer's other games that the promotional button may show.
struct Promotion {
  /// The game's name; also the store key that marks it as visited.
  std::string appName;
  ExternalLink link = ExternalLink::PromotionA;
  bool activePromotion = false;
  std::shared_ptr<engine::Sprite> icon;
};

}  // namespace Orvane::External
