#pragma once
#include "engine/base/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

/// One building the row layout may place, how often, and its range of tints.
struct BuildingConfig {
  engine::Ref<engine::GameObject> Template;
  float SpawnChance = 0.5f;
  engine::Color StartAlbedoTint = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  engine::Color EndAlbedoTint = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
};
