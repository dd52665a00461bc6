/*
 * Forwards a behaviour's coroutines and delayed calls to the schedulers of its scene, passing
 * itself as the owner so that they can later be stopped or queried together. Without a scene, the
 * calls do nothing.
 */
#include "engine/scene/Behaviour.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// Refusal gives a warning and an empty handle; the scene is tested first because the routine would
// be stored there.
RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  Scene* s = scene();
  if (!s || !s->IsLive()) {
    Log::Warning("StartCoroutine on a behaviour outside a running scene is ignored");
    return {};
  }
  if (!gameObject().ActiveInHierarchy()) {
    Log::Warning("StartCoroutine on an inactive object '" + gameObject().name + "' is ignored");
    return {};
  }
  return s->Routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
  if (Scene* s = scene()) s->Routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
  if (Scene* s = scene()) s->Routines().StopAll(this);
}

void Behaviour::Invoke(std::function<void()> action, float delaySeconds) {
  // The -1 fills the slot where InvokeRepeating passes its interval.
  if (Scene* s = scene()) s->Invokes().Add(this, std::move(action), delaySeconds, -1.0f);
}

void Behaviour::InvokeRepeating(std::function<void()> action, float delaySeconds, float repeatSeconds) {
  if (Scene* s = scene()) s->Invokes().Add(this, std::move(action), delaySeconds, repeatSeconds);
}

void Behaviour::CancelInvoke() {
  if (Scene* s = scene()) s->Invokes().Cancel(this);
}

bool Behaviour::IsInvoking() const {
  Scene* s = scene();
  return s && s->Invokes().Has(this);
}

}  // namespace engine
