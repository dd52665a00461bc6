#include "content/weapons/WeaponFamilies.h"

#include "content/weapons/WeaponRegistry.h"
#include "content/weapons/aircraft/AircraftWeapons.h"
#include "content/weapons/balloons/BalloonWeapons.h"
#include "content/weapons/beams/BeamWeapons.h"
#include "content/weapons/disasters/DisasterWeapons.h"
#include "content/weapons/explosives/ExplosiveWeapons.h"
#include "content/weapons/explosives/PlacedExplosives.h"
#include "content/weapons/gravity/GravityWeapons.h"
#include "content/weapons/ground/GroundToolWeapons.h"
#include "content/weapons/monsters/MonsterWeapons.h"
#include "content/weapons/storms/StormWeapons.h"

void DeclareWeaponFamilies() {
  // The category panels, in their order along the bottom bar. A category without a
  // declared weapon builds no panel and no button.
  WeaponRegistry::DeclareCategory({"Explosives"});
  WeaponRegistry::DeclareCategory({"Disasters"});
  WeaponRegistry::DeclareCategory({"Storms"});
  WeaponRegistry::DeclareCategory({"Gravity"});
  WeaponRegistry::DeclareCategory({"Beams"});
  WeaponRegistry::DeclareCategory({"Monsters"});
  WeaponRegistry::DeclareCategory({"Aircraft"});
  WeaponRegistry::DeclareCategory({"GroundTools"});

  // One line per family (content/weapons/<family>/, mirroring game/weapons/<family>/).
  DeclareExplosiveWeapons();
  DeclarePlacedExplosives();
  DeclareBalloonWeapons();
  DeclareBeamWeapons();
  DeclareStormWeapons();
  DeclareGravityWeapons();
  DeclareDisasterWeapons();
  DeclareGroundToolWeapons();
  DeclareAircraftWeapons();
  DeclareMonsterWeapons();
}
