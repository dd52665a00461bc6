#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

/// The menu's social panels on `canvas`, one open at a time (`UISocialMenu`), opened from the
/// buttons in the lower left corner: "LeaderboardButton" opens the leaderboard window, and
/// "OnlineButton" the online panel with the switch for online play ("CloudButton") and who is
/// signed in. The game service's own leaderboard screen is this window too.
void BuildSocialPanels(engine::Scene& scene, engine::Transform& canvas);
