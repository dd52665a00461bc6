#include "game/ui/UIFadeInBlackScreenController.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/ui/Image.h"
#include "game/core/ScreenFade.h"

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
  ScreenFade::fadeToBlack = [](std::function<void()> then) { FadeInBlackScreen(std::move(then)); };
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
  // How long the screen last stayed mostly black, in real seconds, for the run's figures.
  const bool dark = opacity >= 0.5f;
  const float now = engine::Time::RealtimeSinceStartup();
  if (dark && _darkSince < 0.0f) {
    _darkSince = now;
  } else if (!dark && _darkSince >= 0.0f) {
    engine::RunStats::Set("black_screen_seconds", now - _darkSince);
    _darkSince = -1.0f;
  }
}

void UIFadeInBlackScreenController::StartFade(float target, std::function<void()> action) {
  StopAllCoroutines();  // the older fade's action never runs
  StartCoroutine(Fade(target, std::move(action)));
}

engine::Routine UIFadeInBlackScreenController::Fade(float target, std::function<void()> action) {
  const float from = Opacity();
  const float delta = target - from;
  const float step = engine::Time::FixedDeltaTime();
  // A frame moves the fade on by the fixed step, as designed, so at the physics rate or
  // faster it lasts the same number of frames (1 s at 0.02 s: 50). A frame that takes longer
  // moves it on by its own length, up to MaxFadeStep: on a slow renderer a fade counted in
  // fixed steps lasted four times its duration, keeping the screen black for seconds, while
  // one long frame (a scene load) still does not skip it. The time scale does not enter.
  double t = 0.0;
  while (_fadeDuration > 0.0f && t < static_cast<double>(_fadeDuration) - 1e-4) {
    t += std::clamp(engine::Time::UnscaledDeltaTime(), step, std::max(step, MaxFadeStep));
    SetOpacity(from + delta * static_cast<float>(t) / _fadeDuration);
    co_await engine::NextFrame{};
  }
  SetOpacity(target);
  if (action) action();
}
