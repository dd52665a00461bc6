#include "game/framework/Ratings/RatingController.h"

#include "engine/base/Log.h"
#include "engine/platform/Browser.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/Tween/WindowTween.h"

namespace Orvane::Ratings {

void RatingController::RequestRating() {
  if (startCounted) return;
  startCounted = true;
  engine::KeyValueStore::SetInt("TimesLoaded", engine::KeyValueStore::GetInt("TimesLoaded", 0) + 1);
  engine::KeyValueStore::Save();
  const int n = engine::KeyValueStore::GetInt("TimesLoaded", 0);
  if (n < amountOfTimesToOpenAppBeforeReviewRequest || engine::KeyValueStore::GetInt("ReviewLeft", 0) != 0) return;
  reviewRequestSuccessful = true;
  // The review information: a store page the browser can be given.
  if (!engine::Browser::IsOpenableUrl(storePageUrl)) {
    engine::Log::Warning("no store page to review the game on");
    reviewRequestSuccessful = false;
    return;
  }
  // A run that nobody watches (headless) has no store to review in: no prompt over the menu.
  if (!engine::Browser::ShowsPages()) {
    engine::Log::Info("no browser shows pages here: the review is not asked for");
    reviewRequestSuccessful = false;
    return;
  }
  // The review flow: the prompt, answered by LaunchReview or DeclineReview.
  Tween::WindowTween* prompt = reviewPrompt.Get();
  if (!prompt) {
    reviewRequestSuccessful = false;
    return;
  }
  if (!prompt->CheckOpen()) prompt->TriggerTransition(false);
}

void RatingController::LaunchReview() {
  if (!engine::Browser::OpenUrl(storePageUrl)) {
    reviewRequestSuccessful = false;
    return;
  }
  engine::KeyValueStore::SetInt("ReviewLeft", 1);
  engine::KeyValueStore::Save();
}

void RatingController::DeclineReview() { reviewRequestSuccessful = false; }

void RatingController::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("amountOfTimesToOpenAppBeforeReviewRequest", amountOfTimesToOpenAppBeforeReviewRequest);
  v("reviewRequestSuccessful", reviewRequestSuccessful);
  v("storePageUrl", storePageUrl);
  v("reviewPrompt", reviewPrompt);
}

void RatingController::Start() {
  instance = this;
  RequestRating();
}

void RatingController::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

}  // namespace Orvane::Ratings
