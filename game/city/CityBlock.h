#pragma once
#include "engine/scene/Behaviour.h"

/// Marks a street-block template; it has no behaviour.
class CityBlock : public engine::Behaviour {};
