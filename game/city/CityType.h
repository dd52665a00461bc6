#pragma once
#include <vector>

#include "engine/scene/Ref.h"

class BuildingToSpawn;

/// One kind of district for the type-driven scatter: the buildings it may place.
struct CityType {
  std::vector<engine::Ref<BuildingToSpawn>> _buildingsToSpawn;
};
