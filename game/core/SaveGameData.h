#pragma once
#include <string>
#include <string_view>

#include "game/core/GameSettings.h"
#include "game/core/WeaponSettings.h"

/// Writes the settings records to the key-value store as enciphered JSON ("GameData" and
/// "WeaponData") and reads them back. Loading never fails: anything unreadable, from another
/// device or of the wrong shape comes back as a fresh record.
class SaveGameData {
 public:
  /// The pass phrase's fixed first part when nothing else is configured.
  static constexpr std::string_view DefaultPassPhrasePrefix = "RubbleT0wn";

  static void SaveGameSettings(const GameSettings& gameSettings);
  static void SaveWeaponSettings(const WeaponSettings& weaponSettings);
  static GameSettings LoadGameSettings();
  static WeaponSettings LoadWeaponSettings();

  /// The pass phrase: the prefix followed by the device's unique identifier, built each time.
  static std::string GetKey();
  /// The prefix is configuration, not code; changing it makes earlier saves load fresh.
  static const std::string& PassPhrasePrefix();
  static void SetPassPhrasePrefix(std::string prefix);
};
