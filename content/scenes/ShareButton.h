#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

/// The play scene's camera button "ShareButton" (top right, under the settings cog): saves the
/// city as a picture and says where, on the message line "ShareMessage" along the top.
void BuildShareButton(engine::Scene& scene, engine::Transform& canvas);
