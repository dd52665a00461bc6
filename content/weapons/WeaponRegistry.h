#pragma once
#include <string>
#include <vector>

#include "content/weapons/WeaponDeclaration.h"

/// The declared weapons and weapon categories. Each family's file declares its weapons
/// (content/weapons/<family>/); the weapon menu, the play scene's weapons list and the
/// bench's demo list are built from what is declared here.
namespace WeaponRegistry {

/// Declares a weapon; a second declaration under the same template name is an error.
void Declare(WeaponDeclaration weapon);
/// Declares a category panel; the order of declaration is the order on the bottom bar.
void DeclareCategory(WeaponCategoryDeclaration category);

/// Declares every family's weapons and every category (once), and registers their templates.
void DeclareAll();

const std::vector<WeaponDeclaration>& Weapons();
const std::vector<WeaponCategoryDeclaration>& Categories();
/// The weapons of one category in their menu order.
std::vector<const WeaponDeclaration*> InCategory(const std::string& category);
/// Every weapon in the menu, category by category, each in its menu order.
std::vector<const WeaponDeclaration*> MenuWeapons();
const WeaponDeclaration* Find(const std::string& templateName);

}  // namespace WeaponRegistry
