#pragma once

/// Declares the steered giants of the Monsters panel (the beast and the tripod walker).
void DeclareGiantWeapons();
