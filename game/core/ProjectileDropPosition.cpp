/*
 * Registers the marker on creation and clears the reference only if it is still its own.
 */
#include "game/core/ProjectileDropPosition.h"

void ProjectileDropPosition::Awake() { Instance = this; }

void ProjectileDropPosition::OnDestroy() {
  if (Instance == this) Instance.Reset();
}
