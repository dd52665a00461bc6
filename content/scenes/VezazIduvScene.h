#pragma once

/// "VezazIduv": the play scene. For now its controllers (game, pool, sounds, weapons' use,
/// start-up settings, fades and the Back key), the backdrop and a small heads-up display:
/// "MenuButton" (back to the menu), "RestartButton" (restarts the city) and
/// "CarDamageToggle" (the stored game option). The city, the ground and the weapons join later.
void RegisterVezazIduvScene();
