/*
 * Activates its own object in Start, then deactivates it again.
 */
#include "game/core/DisableOnStart.h"

#include "engine/scene/GameObject.h"

void DisableOnStart::Start() {
  gameObject().SetActive(true);
  gameObject().SetActive(false);
}
