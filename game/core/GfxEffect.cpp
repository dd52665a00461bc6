/*
 * Cycles a pooled effect: Awake records the particle systems and the original scale once,
 * Initialise restarts them for each use, and Recycle ends the use at once or after a delay.
 */
#include "game/core/GfxEffect.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

void GfxEffect::Fields(engine::FieldVisitor& v) {
  Recyclable::Fields(v);
  v("_timeBeforeRecycle", _timeBeforeRecycle);
  v("_delayBeforeCallRecyle", _delayBeforeCallRecyle);
  v("_particleSystems", _particleSystems);
  v("_localScale", _localScale);
}

void GfxEffect::Awake() {
  _particleSystems.clear();
  for (engine::ParticleSystem* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
    _particleSystems.emplace_back(ps);
  _localScale = transform().LocalScale();
}

void GfxEffect::Initialise() {
  transform().SetLocalScale(_localScale);
  for (auto& ps : _particleSystems) {
    if (!ps) continue;
    // The false arguments confine each call to this one system; the list already holds the
    // children, which would otherwise be restarted repeatedly.
    ps->Clear(false);
    ps->SetTime(0.0f);
    ps->Play(false);
  }
  if (_timeBeforeRecycle >= 0.0001f) Invoke([this] { Recycle(); }, _timeBeforeRecycle);
}

void GfxEffect::Recycle() {
  // A caller's recycle replaces the life timer, so the effect comes back once.
  CancelInvoke();
  // With the default of -1 the effect goes back immediately.
  if (_delayBeforeCallRecyle >= 0.001f)
    Invoke([this] { CallBaseRecycle(); }, _delayBeforeCallRecyle);
  else
    Recyclable::Recycle();
}

void GfxEffect::CallBaseRecycle() { Recyclable::Recycle(); }
