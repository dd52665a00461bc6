#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace Orvane::Tween {
class WindowTween;
}

/// The leaderboard window on `canvas` ("LeaderboardWindow", closed): the cities-destroyed
/// board for all time and for today side by side, each under the player's own standing, a
/// line saying why a board is empty, and "LeaderboardCloseButton" (also the back key). Its
/// `UILeaderboard` loads both boards each time it opens. Returns the window's tween, which
/// the social panels open.
Orvane::Tween::WindowTween& BuildLeaderboardWindow(engine::Scene& scene, engine::Transform& canvas);
