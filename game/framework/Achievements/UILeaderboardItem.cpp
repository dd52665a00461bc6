/*
 * Fills one copy of the leaderboard row template from a loaded entry; either text may be absent
 * and is then skipped.
 */
#include "game/framework/Achievements/UILeaderboardItem.h"

#include "engine/ui/Text.h"
#include "game/framework/Achievements/UILeaderboard.h"
#include "game/framework/Cloud/CloudLeaderboard.h"

namespace Orvane::Achievements {

void UILeaderboardItem::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("rankText", rankText);
  v("scoreText", scoreText);
}

void UILeaderboardItem::SetValues(const Cloud::CloudLeaderboard& row, const UILeaderboard& parent) {
  if (engine::Text* rank = rankText.Get()) {
    // Rank 2 with no name and the id "p7" reads "2. p7". When the names arrive the screen rebuilds
    // its rows, so this runs again on a fresh copy.
    rank->text = std::to_string(row.rank) + ". " + (row.username.empty() ? row.id : row.username);
    if (row.rank == 1) rank->color = parent.firstPlaceColour;
    if (row.rank == 2) rank->color = parent.secondPlaceColour;
    if (row.rank == 3) rank->color = parent.thirdPlaceColour;
  }
  if (engine::Text* score = scoreText.Get()) score->text = row.score;
}

}  // namespace Orvane::Achievements
