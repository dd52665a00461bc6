#pragma once

namespace Orvane::Achievements {

/// What a progress report counts for. The values are stored nowhere but stay fixed.
enum class AchievementType : int {
  WRECKTONER = 0,
  DEFENDING_THE_SKIES = 1,
  UNTOUCHABLE = 2,
  THE_TOURIST = 3,
  WEAPONSMITH = 4,
  THE_ARTIST = 5,
  CRISIS_AVERTED = 6,
  CAR_SMASH = 7,
  KAMIKAZE = 8,
  HOT_POCKET = 9,
  ATLANTIS = 10,
  WEAPONS_MASTERY = 11,
  BLAST_OFF = 12,
  PILOTS_LICENSE = 13,
  I_AM_THE_CAPTAIN_NOW = 14,
  POP_ARTIST = 15,
  FAST_TRAVEL = 16,
  SUPER_SOCIAL = 17,
  PROMO_GAME_A = 18,
  PROMO_GAME_B = 19,
  PROMO_GAME_C = 20,
  PROMO_GAME_D = 21,
};

/// Number of achievement types.
inline constexpr int AchievementTypeCount = 22;

}  // namespace Orvane::Achievements
