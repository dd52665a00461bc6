#pragma once

/// Declares the explosives family: "Bomb", "Nuke", "Meteor", "ClusterBomb" with its
/// "Bomblet", the volcano's "Fireball", and their pooled effects ("BombBlast", "NukeBlast",
/// "MeteorBlast", "BombletBlast", "BlastDebris").
void DeclareExplosiveWeapons();
