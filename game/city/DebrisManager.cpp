#include "game/city/DebrisManager.h"

#include <stdexcept>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

void DebrisManager::AddToDict(const engine::GameObject& piece, engine::Rigidbody& body) {
  _buildingPieces[&piece] = engine::Ref<engine::Rigidbody>(body);
}

engine::Rigidbody& DebrisManager::RetrieveFromDict(const engine::GameObject& piece) const {
  // A stale key can share the address of a newer piece: its dead body counts as a miss.
  engine::Rigidbody* body = _buildingPieces.at(&piece).Get();
  if (!body || &body->gameObject() != &piece) throw std::out_of_range("DebrisManager: no live entry for piece");
  return *body;
}

void DebrisManager::Awake() { Instance = this; }

void DebrisManager::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}
