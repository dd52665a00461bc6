#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

/// The settings window (window 1) and the cog button that opens it, on `canvas`: sound and
/// music on/off, the graphics level with its pips, the privacy policy, and in the play scene
/// (`inPlay`) slow motion and "Car blasts" too. The window grows from the middle of the
/// screen and pops its rows in; its close button and the back key close it. Also creates
/// the scene's `GraphicsController`.
void AddSettingsWindow(engine::Scene& scene, engine::Transform& canvas, bool inPlay);
