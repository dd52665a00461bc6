#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/framework/External/Promotion.h"

namespace Orvane::External {

/// The promotions of the scene, in order of preference.
class PromotionalManager : public engine::Behaviour {
 public:
  std::vector<Promotion> availablePromotions;
};

}  // namespace Orvane::External
