#pragma once
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Orvane::Tween {
class WindowTween;
}

namespace Orvane::Ratings {

/// Asks the player for a store review after a few starts of the game, until one review
/// flow has completed. On the desktop the flow is the game's own prompt, whose "rate"
/// button opens the store page in the browser.
class RatingController : public engine::Behaviour {
 public:
  /// From this start on the review is asked for.
  int amountOfTimesToOpenAppBeforeReviewRequest = 2;
  static inline engine::Ref<RatingController> instance;
  /// The last review request got as far as it went without an error.
  bool reviewRequestSuccessful = false;
  /// The store page the review is written on.
  std::string storePageUrl;
  /// The prompt window; opened when the review is requested.
  engine::Ref<Tween::WindowTween> reviewPrompt;
  /// One start is counted per run of the program, however often the menu loads again.
  static inline bool startCounted = false;

  /// Counts this start and, from the given start on while no review was left, asks for one.
  void RequestRating();
  /// The player agreed: the store page opens; "ReviewLeft" is stored once it did.
  void LaunchReview();
  /// The player said not now: asked again at a later start.
  void DeclineReview();

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Orvane::Ratings
