#pragma once
#include <cstdint>
#include <string>

namespace Orvane::Cloud {

/// One row of a loaded leaderboard.
struct CloudLeaderboard {
  std::int32_t rank = 0;
  /// The player's identifier on the service.
  std::string id;
  /// Empty until the players' profiles have loaded.
  std::string username;
  /// The score as the service writes it.
  std::string score;
};

}  // namespace Orvane::Cloud
