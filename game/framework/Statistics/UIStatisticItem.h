#pragma once
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace Orvane::Statistics {

/// One line of the statistics screen: a caption and the value beside it.
class UIStatisticItem : public engine::Behaviour {
 public:
  /// The text that shows the value.
  engine::Ref<engine::Text> statisticText;

  void SetStatistic(const std::string& value);

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Orvane::Statistics
