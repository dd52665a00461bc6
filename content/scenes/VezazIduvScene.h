#pragma once

/// "VezazIduv": the play scene. Its controllers (game, pool, sounds, weapons' use,
/// start-up settings, fades and the Back key), the ground, sky and light, the city, the
/// camera rig (pointer input and drag on the rig; the main camera, its shake and its
/// view size on a child; the drop marker), and the heads-up display: "MenuButton",
/// "RestartButton", "CarDamageToggle" and the weapon menu.
void RegisterVezazIduvScene();
