#pragma once

/// Declares the weapon menu's categories and every weapon family's weapons, through
/// WeaponRegistry. Called once by WeaponRegistry::DeclareAll.
void DeclareWeaponFamilies();
