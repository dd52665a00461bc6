#include "game/core/Recyclable.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/PoolManager.h"

void Recyclable::Recycle() {
  if (PoolManager* pool = PoolManager::Instance.Get()) {
    pool->RecycleObject(*this);
    return;
  }
  // Without a pool there is no queue to go back to; hiding it is the nearest thing.
  engine::Log::Warning("no pool to recycle " + gameObject().name + " into");
  gameObject().SetActive(false);
}
