#pragma once
#include "game/traffic/Car.h"

/// A car of another kind: the same behaviour and defaults as Car, its own template and look.
class Car2 : public Car {};
