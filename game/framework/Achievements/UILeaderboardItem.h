#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace Orvane::Cloud {
struct CloudLeaderboard;
}

namespace Orvane::Achievements {

class UILeaderboard;

/// One row of the leaderboard screen: "{rank}. {name}" and the score.
class UILeaderboardItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> rankText;
  engine::Ref<engine::Text> scoreText;

  /// The row's texts; the first three ranks take the screen's place colours, others keep
  /// the template's. A row whose name has not loaded shows the player's identifier.
  void SetValues(const Cloud::CloudLeaderboard& row, const UILeaderboard& parent);

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Orvane::Achievements
