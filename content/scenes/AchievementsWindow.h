#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

/// The achievements screen on `canvas`, opened by "AchievementsButton" (lower right, above the statistics): the
/// player level with its experience bar, then every achievement as a line ("Achievement" +
/// its name) in a list that scrolls, filled from the store each time it opens.
void BuildAchievementsWindow(engine::Scene& scene, engine::Transform& canvas);
