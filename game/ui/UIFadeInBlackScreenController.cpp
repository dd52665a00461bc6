#include "game/ui/UIFadeInBlackScreenController.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/ui/Image.h"

void UIFadeInBlackScreenController::Fields(engine::FieldVisitor& v) {
  Singleton::Fields(v);
  v("_fadeScreen", _fadeScreen);
  v("_fadeDuration", _fadeDuration);
}

void UIFadeInBlackScreenController::Awake() {
  Singleton::Awake();
  if (instance() != this) return;
  // The screen stays black across the load it hides, and the next scene lifts it.
  engine::DontDestroyOnLoad(gameObject());
  SetOpacity(Opacity());
}

void UIFadeInBlackScreenController::FadeInBlackScreen(std::function<void()> onBlackScreenShown) {
  if (UIFadeInBlackScreenController* fader = instance()) {
    fader->StartFade(1.0f, std::move(onBlackScreenShown));
    return;
  }
  // Nothing to fade: the scene change (or restart) still has to happen.
  if (onBlackScreenShown) onBlackScreenShown();
}

void UIFadeInBlackScreenController::FadeOutBlackScreen() {
  if (UIFadeInBlackScreenController* fader = instance()) fader->StartFade(0.0f, {});
}

float UIFadeInBlackScreenController::Opacity() const { return _fadeScreen ? _fadeScreen->color.a : 1.0f; }

void UIFadeInBlackScreenController::SetOpacity(float opacity) {
  if (!_fadeScreen) return;
  _fadeScreen->color.a = opacity;
  _fadeScreen->raycastTarget = opacity > 0.0f;
}

void UIFadeInBlackScreenController::StartFade(float target, std::function<void()> action) {
  StopAllCoroutines();  // the older fade's action never runs
  StartCoroutine(Fade(target, std::move(action)));
}

engine::Routine UIFadeInBlackScreenController::Fade(float target, std::function<void()> action) {
  const float from = Opacity();
  const float delta = target - from;
  // Whole fixed steps, counted rather than summed, so that 1 s at 0.02 s is 50 frames and
  // not 51 through rounding; the time scale does not enter.
  const float step = engine::Time::FixedDeltaTime();
  const int steps = _fadeDuration > 0.0f ? static_cast<int>(std::ceil(_fadeDuration / step - 1e-4f)) : 0;
  for (int i = 1; i <= steps; ++i) {
    SetOpacity(from + delta * (static_cast<float>(i) * step) / _fadeDuration);
    co_await engine::NextFrame{};
  }
  SetOpacity(target);
  if (action) action();
}
