#pragma once

/// Declares the ground disasters: EarthQuake, Tsunami, Volcano.
void DeclareDisasterWeapons();
