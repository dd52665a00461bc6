#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"

namespace Orvane::Utilities {

/// A behaviour that exists once per type T: the first one created registers itself, a later
/// one removes its whole object. Derived classes that override Awake call this one first and
/// stop when `instance()` is not them.
template <class T>
class Singleton : public engine::Behaviour {
 public:
  /// The registered instance, or null.
  static T* instance() { return instanceExists() ? _instance.Get() : nullptr; }
  /// Set and neither destroyed nor on its way out.
  static bool instanceExists() {
    T* t = _instance.Get();
    return t && !t->IsDestroying();
  }

  void Awake() override {
    if (instanceExists() && _instance.Get() != this) {
      // Switched off at once so that the duplicate takes no step before it is gone.
      SetEnabled(false);
      engine::Destroy(gameObject());
      return;
    }
    _instance = static_cast<T*>(this);
  }

  void OnDestroy() override {
    if (_instance.Get() == this) _instance.Reset();
  }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace Orvane::Utilities
