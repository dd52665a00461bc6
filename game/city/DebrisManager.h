#pragma once
#include <unordered_map>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

/// The debris registry of the play scene: a piece's object to its body, so that weapons
/// pulling pieces around skip a component look-up per piece per step. Entries are never
/// removed; a deleted piece leaves a stale key whose body reads null.
class DebrisManager : public engine::Behaviour {
 public:
  /// The single instance, set at creation.
  static inline engine::Ref<DebrisManager> Instance;

  std::unordered_map<const engine::GameObject*, engine::Ref<engine::Rigidbody>> _buildingPieces;

  /// Adds or replaces the entry of `piece`.
  void AddToDict(const engine::GameObject& piece, engine::Rigidbody& body);
  /// The body of `piece`. Throws std::out_of_range when the piece has no live entry
  /// (never added, or a stale key whose body is gone); callers catch it, find the body
  /// themselves and add it.
  engine::Rigidbody& RetrieveFromDict(const engine::GameObject& piece) const;

  void Awake() override;
  void OnDestroy() override;
};
