/*
 * Scales a list of elements between nothing and full size, each with its own progress value.
 * TriggerTransition picks the direction and prepares the elements, Update advances them through
 * CheckTween, and SetIdle settles the end state. Opening is staggered by a clock, while closing
 * moves all together. Elements are switched on before they grow and off only after the whole group
 * has shrunk, and buttons respond again once opening is complete.
 */
#include "game/framework/Tween/ScaleTween.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::Tween {

namespace {
float Scale(const engine::Curve& curve, float t) { return curve.Empty() ? t : curve.Evaluate(t); }
}  // namespace

void ScaleTween::Fields(engine::FieldVisitor& v) {
  Tween::Fields(v);
  v("length", length);
  v("objectsToTween", objectsToTween);
  v("scaleInCurve", scaleInCurve);
  v("scaleOutCurve", scaleOutCurve);
  v("scaleIn", scaleIn);
  v("transition", transition);
  v("time", time);
}

// The peak of 1.12 lies at progress 0.7, about 0.12 s into an element's pop at PopRate 6.
engine::Curve ScaleTween::PopInCurve() { return engine::Curve::Smooth({{0.0f, 0.0f}, {0.7f, 1.12f}, {1.0f, 1.0f}}); }

void ScaleTween::Awake() {
  transition.assign(objectsToTween.size(), scaleIn ? 1.0f : 0.0f);
  currentState = CurrentState::Idle;
}

void ScaleTween::Start() {
  // The elements may have been given after creation.
  if (transition.size() != objectsToTween.size()) transition.assign(objectsToTween.size(), scaleIn ? 1.0f : 0.0f);
  // A closed group starts at nothing: its elements stay switched on (so they are created)
  // but cannot be seen or hit until it opens.
  if (currentState == CurrentState::Idle && !scaleIn)
    for (auto& element : objectsToTween)
      if (engine::RectTransform* rect = element.Get()) rect->transform().SetLocalScale(engine::Vec3{0.0f});
}

void ScaleTween::Update() {
  if (currentState != CurrentState::Idle) CheckTween();
}

void ScaleTween::TriggerTransition(bool close) {
  if (currentState != CurrentState::Idle) return;
  // A close request must not toggle a closed group open.
  if (close && !scaleIn) return;
  scaleIn = close ? false : !scaleIn;
  time = 0.0f;
  // Added entries begin at the end the movement starts from: 0 when opening, 1 when closing.
  if (transition.size() != objectsToTween.size()) transition.resize(objectsToTween.size(), scaleIn ? 0.0f : 1.0f);
  if (scaleIn) {
    for (auto& element : objectsToTween)
      if (engine::RectTransform* rect = element.Get()) rect->gameObject().SetActive(true);
    currentState = CurrentState::Expand;
  } else {
    // Buttons stop responding as soon as closing starts, not when it ends.
    SetInteractable(false);
    currentState = CurrentState::Shrink;
  }
}

void ScaleTween::CheckTween() {
  const float s = InterfaceStep();
  // The delay is used up once and not refilled here, so later movements start at once unless it is
  // set again.
  if (delayTransition > 0.0f) {
    delayTransition -= s;
    return;
  }
  const size_t n = objectsToTween.size();
  // An empty group finishes immediately; otherwise it would never become idle, and a WindowTween
  // waiting on it would stall.
  if (n == 0) {
    SetIdle();
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    // With length 0.5 and 5 elements, time runs at 10 units a second, so element 3 starts after
    // about 0.3 s.
    if (length > 0.0f && time < static_cast<float>(i) && scaleIn) continue;
    engine::RectTransform* rect = objectsToTween[i].Get();
    if (currentState == CurrentState::Expand) {
      transition[i] = std::clamp(transition[i] + PopRate * s, 0.0f, 1.0f);
      if (rect) rect->transform().SetLocalScale(engine::Vec3{Scale(scaleInCurve, transition[i])});
      // The last element starts no earlier than the others and moves at the same rate, so its
      // arrival ends the whole movement.
      if (i == n - 1 && transition[i] >= 1.0f) SetIdle();
    } else if (currentState == CurrentState::Shrink) {
      transition[i] = std::clamp(transition[i] - PopRate * s, 0.0f, 1.0f);
      if (rect) rect->transform().SetLocalScale(engine::Vec3{Scale(scaleOutCurve, transition[i])});
      if (i == n - 1 && transition[i] <= 0.0f) SetIdle();
    }
  }
  // Advanced after the loop, so with a stagger only element 0 moves in the first step.
  if (length > 0.0f) time += s * (static_cast<float>(n) / length);
}

void ScaleTween::SetIdle() {
  currentState = CurrentState::Idle;
  if (scaleIn) {
    SetInteractable(true);
  } else {
    for (auto& element : objectsToTween)
      if (engine::RectTransform* rect = element.Get()) rect->gameObject().SetActive(false);
  }
}

void ScaleTween::SetInteractable(bool interactable) {
  for (auto& element : objectsToTween)
    if (engine::RectTransform* rect = element.Get())
      if (auto* button = rect->gameObject().GetComponent<engine::Button>()) button->interactable = interactable;
}

}  // namespace Orvane::Tween
