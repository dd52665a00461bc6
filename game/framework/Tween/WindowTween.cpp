/*
 * Resizes a window between a closed and an open size and coordinates it with an optional
 * ScaleTween on the same object. Opening grows the window first and then pops the contents in;
 * closing shrinks the contents first and then the window. The contents advance in their own
 * Update, and this tween only waits for them to be idle.
 */
#include "game/framework/Tween/WindowTween.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/Tween/ScaleTween.h"

namespace Orvane::Tween {

void WindowTween::Fields(engine::FieldVisitor& v) {
  Tween::Fields(v);
  v("tweenSpeed", tweenSpeed);
  v("rectSize", rectSize);
  v("scaleTween", scaleTween);
  v("startScale", startScale);
  v("currentScale", currentScale);
  v("rect", rect);
  v("scaleIn", scaleIn);
}

void WindowTween::Awake() {
  currentState = CurrentState::Idle;
  scaleTween = gameObject().GetComponent<ScaleTween>();
  rect = gameObject().GetComponent<engine::RectTransform>();
  // The size laid out in the scene becomes the closed size.
  if (rect) startScale = rect->sizeDelta;
  currentScale = startScale;
}

void WindowTween::Update() {
  if (currentState != CurrentState::Idle) CheckTween();
}

bool WindowTween::CheckIdle() const {
  const ScaleTween* contents = scaleTween.Get();
  // Both parts must be at rest, so a request made while the contents are still popping is ignored.
  return currentState == CurrentState::Idle && (!contents || contents->CheckIdle());
}

void WindowTween::TriggerTransition(bool /*close*/) {
  if (!CheckIdle()) return;
  scaleIn = !scaleIn;
  if (!scaleIn) {
    // The window is marked as shrinking right away, but CheckTween holds it until the contents are
    // idle.
    if (ScaleTween* contents = scaleTween.Get()) contents->TriggerTransition(true);
    currentState = CurrentState::Shrink;
  } else {
    currentState = CurrentState::Expand;
  }
}

void WindowTween::CheckTween() {
  ScaleTween* contents = scaleTween.Get();
  if (contents && !contents->CheckIdle()) return;
  const float s = InterfaceStep();
  if (delayTransition > 0.0f) {
    delayTransition -= s;
    return;
  }
  // Ordered per axis, because the open size may be smaller than the closed one on either axis.
  const engine::Vec2 lo = glm::min(startScale, rectSize), hi = glm::max(startScale, rectSize);
  const float step = tweenSpeed * s;
  if (currentState == CurrentState::Expand) {
    // Example: from (100, 40) to (300, 20) with a step of 40, the first step gives (140, 20). The
    // height is clamped at its target while the width needs four more steps.
    for (int a = 0; a < 2; ++a)
      currentScale[a] = std::clamp(currentScale[a] + (rectSize[a] >= startScale[a] ? step : -step), lo[a], hi[a]);
    const engine::Vec2 d = currentScale - rectSize;
    // Clamping lands each axis on its target, so this passes once both have arrived.
    if (glm::dot(d, d) < 1e-10f) {
      currentState = CurrentState::Idle;
      // The contents are closed and idle here, so this toggle opens them; CheckIdle stays false
      // until they finish.
      if (contents) contents->TriggerTransition(false);
    }
  } else if (currentState == CurrentState::Shrink) {
    for (int a = 0; a < 2; ++a)
      currentScale[a] = std::clamp(currentScale[a] + (rectSize[a] >= startScale[a] ? -step : step), lo[a], hi[a]);
    const engine::Vec2 d = currentScale - startScale;
    if (glm::dot(d, d) < 1e-10f) currentState = CurrentState::Idle;
  }
  if (engine::RectTransform* r = rect.Get()) r->sizeDelta = currentScale;
}

void WindowTween::SetSizes(engine::Vec2 closed, engine::Vec2 open) {
  startScale = closed;
  rectSize = open;
  // During a movement only the end points change, and the next step clamps the current size into
  // the new range. At rest the matching size is applied at once.
  if (currentState == CurrentState::Idle) {
    currentScale = scaleIn ? open : closed;
    if (engine::RectTransform* r = rect.Get()) r->sizeDelta = currentScale;
  }
}

}  // namespace Orvane::Tween
