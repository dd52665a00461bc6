#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

/// The statistics screen on `canvas`, opened by "StatisticsButton" (lower right, above the
/// language button): the five lifetime counters, time played as days and a clock that ticks on
/// while the screen is open.
void BuildStatisticsWindow(engine::Scene& scene, engine::Transform& canvas);
