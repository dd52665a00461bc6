#pragma once

namespace engine {
class Scene;
}

/// The play scene's score: the hot-spot manager that the destruction feeds, the counter in
/// the top-left corner under the Menu and Restart buttons, and the templates of the hot spots
/// and of the labels that rise from the rubble and fly to the counter. Counter and labels
/// sit on a canvas of their own under the HUD's, so the bottom bar, the panels, the steering
/// window and the windows are drawn over a passing label.
void AddScoreDisplay(engine::Scene& scene);
