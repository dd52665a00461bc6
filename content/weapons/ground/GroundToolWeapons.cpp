#include "content/weapons/ground/GroundToolWeapons.h"

#include "content/terrain/TerrainSounds.h"
#include "content/weapons/WeaponRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/terrain/TerrainModifyWeapon.h"

namespace {

/// A weapon held down on the ground: `amount` a frame, into the ground or as a water jet
/// (the jet's drops carry the water, see WaterParticleAdd).
engine::Templates::Builder GroundWeapon(const char* name, float amount, bool pourWater) {
  return [=](engine::Scene& store) -> engine::GameObject& {
    engine::GameObject& o = store.CreateObject(name);
    auto& weapon = o.AddComponent<TerrainModifyWeapon>();
    weapon.updateAmount = amount;
    weapon.updateWater = pourWater;
    weapon._fireCoolDownTime = 4.0f;
    return o;
  };
}

}  // namespace

void DeclareGroundToolWeapons() {
  WeaponRegistry::Declare({
      .weapon = {"PourWater", GroundWeapon("PourWater", 1.0f, true)},
      .sounds = {TerrainSounds::WaterLoop},
      .menu = {"GroundTools", 0, "PourWater"},
      .demos = {{"pour_and_dig.txt", "pour_and_dig"}},
  });
  WeaponRegistry::Declare({
      .weapon = {"RaiseGround", GroundWeapon("RaiseGround", 1.0f, false)},
      .sounds = {TerrainSounds::EarthLoop},
      .menu = {"GroundTools", 1, "RaiseGround"},
  });
  WeaponRegistry::Declare({
      .weapon = {"LowerGround", GroundWeapon("LowerGround", -1.0f, false)},
      .sounds = {TerrainSounds::EarthLoop},
      .menu = {"GroundTools", 2, "LowerGround"},
  });
}
