#pragma once

/// Declares the ground tools of the menu: "PourWater", "RaiseGround", "LowerGround".
void DeclareGroundToolWeapons();
