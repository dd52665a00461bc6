#pragma once

/// The projectile weapons' templates: "Bomb", "Nuke", "Meteor", "ClusterBomb" with its
/// "Bomblet", the volcano's "Fireball", and their pooled effects ("BombBlast",
/// "NukeBlast", "MeteorBlast", "BombletBlast", "BlastDebris").
namespace WeaponTemplates {

void Register();

}  // namespace WeaponTemplates
