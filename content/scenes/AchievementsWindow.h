#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

/// The achievements screen on `canvas`, opened by "AchievementsButton" (lower right, above the statistics): the
/// player level with its experience bar, then every achievement as a line ("Achievement" +
/// its name) in a list that scrolls, filled from the store each time it opens. While the player is
/// signed in, "AchievementsLeaderboardButton" (top left) closes it and opens the online service's
/// leaderboard screen. The local service's own achievements screen is this window.
void BuildAchievementsWindow(engine::Scene& scene, engine::Transform& canvas);
