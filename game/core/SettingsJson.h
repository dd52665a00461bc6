#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/core/GameSettings.h"
#include "game/core/WeaponSettings.h"

/// The JSON form of the settings records: one compact object of the public members in
/// declaration order, nested records as nested objects and a missing one as all zeros.
/// Reading keeps fresh values for absent members and ignores members the record lacks.
class SettingsJson {
 public:
  /// Text that is not JSON, or JSON that does not fit the record.
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  /// Throws Error for a value JSON cannot carry back (a float that is not finite).
  static std::string Write(const GameSettings& settings);
  static std::string Write(const WeaponSettings& settings);
  static GameSettings ReadGameSettings(std::string_view json);
  static WeaponSettings ReadWeaponSettings(std::string_view json);
};
