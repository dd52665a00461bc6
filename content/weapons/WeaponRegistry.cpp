/*
 * Keeps two lists, weapons and menu categories, in order of declaration, and answers lookups over
 * them. Declare checks a weapon against both lists, registers its template and part builders with
 * engine::Templates, then stores it, so a menu weapon's category has to be declared first.
 * DeclareAll fills the lists through DeclareWeaponFamilies; the queries read whatever has been
 * declared so far.
 */
#include "content/weapons/WeaponRegistry.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "content/weapons/WeaponFamilies.h"
#include "engine/base/Strings.h"

namespace WeaponRegistry {

namespace {

// A function-local static is built on first use, so a declaration can't reach the list before it
// exists.
std::vector<WeaponDeclaration>& Declared() {
  static std::vector<WeaponDeclaration> weapons;
  return weapons;
}

std::vector<WeaponCategoryDeclaration>& DeclaredCategories() {
  static std::vector<WeaponCategoryDeclaration> categories;
  return categories;
}

bool HasCategory(const std::string& name) {
  const auto& all = DeclaredCategories();
  return std::any_of(all.begin(), all.end(), [&](const WeaponCategoryDeclaration& c) { return c.name == name; });
}

}  // namespace

void Declare(WeaponDeclaration weapon) {
  // The checks come before the first change, so a weapon they reject leaves no template and no
  // list entry behind.
  if (weapon.weapon.name.empty() || !weapon.weapon.build)
    throw std::logic_error("a weapon declaration needs a template name and builder");
  if (Find(weapon.weapon.name)) throw std::logic_error("weapon declared twice: " + weapon.weapon.name);
  if (weapon.InMenu() && !HasCategory(weapon.menu.category))
    throw std::logic_error(weapon.weapon.name + " is in an undeclared category: " + weapon.menu.category);
  // Registered before the move below, which may leave the name and builder empty.
  engine::Templates::Register(weapon.weapon.name, weapon.weapon.build);
  for (const TemplateDeclaration& part : weapon.parts) engine::Templates::Register(part.name, part.build);
  Declared().push_back(std::move(weapon));
}

void DeclareCategory(WeaponCategoryDeclaration category) {
  if (HasCategory(category.name)) throw std::logic_error("weapon category declared twice: " + category.name);
  DeclaredCategories().push_back(std::move(category));
}

void DeclareAll() {
  static bool declared = false;
  if (declared) return;
  declared = true;
  DeclareWeaponFamilies();
}

const std::vector<WeaponDeclaration>& Weapons() { return Declared(); }

const std::vector<WeaponCategoryDeclaration>& Categories() { return DeclaredCategories(); }

// The pointers lead into the declared list itself; a later Declare can reallocate it and leave
// them dangling.
std::vector<const WeaponDeclaration*> InCategory(const std::string& category) {
  std::vector<const WeaponDeclaration*> found;
  for (const WeaponDeclaration& w : Declared())
    if (w.menu.category == category) found.push_back(&w);
  // Stable, so that equal orders keep the order of declaration.
  std::stable_sort(found.begin(), found.end(),
                   [](const WeaponDeclaration* a, const WeaponDeclaration* b) { return a->menu.order < b->menu.order; });
  return found;
}

std::vector<const WeaponDeclaration*> MenuWeapons() {
  std::vector<const WeaponDeclaration*> all;
  for (const WeaponCategoryDeclaration& c : DeclaredCategories()) {
    const auto some = InCategory(c.name);
    all.insert(all.end(), some.begin(), some.end());
  }
  return all;
}

// Case is ignored, so after "Bomb" Declare also rejects "bomb". Null means no such weapon.
const WeaponDeclaration* Find(const std::string& templateName) {
  for (const WeaponDeclaration& w : Declared())
    if (engine::EqualsIgnoringCase(w.weapon.name, templateName)) return &w;
  return nullptr;
}

}  // namespace WeaponRegistry
