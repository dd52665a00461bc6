#pragma once
#include "game/weapons/base/WeaponBase.h"

/// The base of the beam-like weapons (gravity beam, particle beam, the saucer's blast).
/// It adds nothing to WeaponBase; it stays abstract until a weapon fills in Initialise.
class AmmoWeaponBase : public WeaponBase {};
