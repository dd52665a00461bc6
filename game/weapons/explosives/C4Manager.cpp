#include "game/weapons/explosives/C4Manager.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/core/WeaponMenu.h"
#include "game/weapons/explosives/C4.h"

void C4Manager::Awake() {
  _menu = engine::SceneManager::Active().FindObjectOfType<WeaponMenu>();
  _c4List.clear();
  _detonateC4 = false;
  _timer = 0.0f;
}

void C4Manager::OnDestroy() {
  // The menu goes with the scene; a charge of the next scene must not reach it.
  _menu = nullptr;
  _c4List.clear();
  _detonateC4 = false;
}

void C4Manager::AddC4(C4& c4) {
  _c4List.emplace_back(&c4);
  if (_menu) _menu->ShowC4Button();
}

void C4Manager::RemoveC4(C4& c4) {
  std::erase_if(_c4List, [&](const engine::Ref<C4>& r) { return r.Get() == &c4 || !r; });
  if (!_c4List.empty()) return;
  if (_menu) _menu->HideC4Button();
  _detonateC4 = false;
}

void C4Manager::Update() {
  if (!_detonateC4) return;
  if (_menu) _menu->HideC4Button();
  if (_timer <= 0.0f) {
    // Charges recycled meanwhile (their block shattered) are passed over.
    std::erase_if(_c4List, [](const engine::Ref<C4>& r) { return !r; });
    if (_c4List.empty()) {
      _detonateC4 = false;
    } else {
      engine::Ref<C4> first = _c4List.front();
      _c4List.erase(_c4List.begin());
      first->Detonate();
      _timer = DetonationInterval;
    }
  }
  _timer -= engine::Time::DeltaTime();
}
