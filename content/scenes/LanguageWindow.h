#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

/// The language window on `canvas`: a "LanguageButton" in the lower right corner opens it;
/// it holds one button per language (named "Language" + the language's name, captioned in
/// that language) and a "LanguageCloseButton". Picking a language changes every text at once
/// and leaves the window open, so that the player sees the choice.
void BuildLanguageWindow(engine::Scene& scene, engine::Transform& canvas);
