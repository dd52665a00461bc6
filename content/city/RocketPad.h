#pragma once
#include "engine/base/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The moon base's rocket on its launch pad, at `at` (the pad's foot) under the city: the
/// gravity beam can grab it and carry it off (RocketBuilding).
void AddRocketLaunchPad(engine::Scene& store, engine::GameObject& city, const engine::Vec3& at);
