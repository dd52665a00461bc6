#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

/// The RatingController of the menu with its prompt "ReviewPrompt": from the second start on,
/// until a review was left, it asks for one; "ReviewRateButton" opens the store page,
/// "ReviewLaterButton" (or the close button) asks again at a later start.
void BuildReviewPrompt(engine::Scene& scene, engine::Transform& canvas);
