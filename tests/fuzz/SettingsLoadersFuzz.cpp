// Feeds arbitrary bytes to the settings loaders. The first byte picks the road:
//   0  a stored "GameData" / "WeaponData" entry, through the loaders
//   1  JSON text, through the record readers; a record read back writes the same text again
//   2  a stored text, through the cipher alone
//   3  JSON text enciphered as this device would, through the loaders
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/SaveGameData.h"
#include "game/core/SettingsJson.h"
#include "game/core/StringCipher.h"

namespace {

template <class R, class Read>
void CheckRoundTrip(const std::string& json, Read read) {
  R record;
  try {
    record = read(json);
  } catch (const SettingsJson::Error&) {
    return;  // the only failure a reader may report
  }
  // Missing records are written as zeros, so compare texts: writing what was read back
  // must give the same text again.
  const std::string written = SettingsJson::Write(record);
  if (SettingsJson::Write(read(written)) != written) std::abort();
}

template <class R, class Read>
R ReadOrFresh(const std::string& json, Read read) {
  try {
    return read(json);
  } catch (const SettingsJson::Error&) {
    return R{};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Log::SetEcho(false), true);
  (void)quiet;
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  engine::Log::ClearCaptured();
  auto readGame = [](const std::string& j) { return SettingsJson::ReadGameSettings(j); };
  auto readWeapons = [](const std::string& j) { return SettingsJson::ReadWeaponSettings(j); };

  switch (data[0] % 4) {
    case 0:
      engine::KeyValueStore::SetString("GameData", text);
      engine::KeyValueStore::SetString("WeaponData", text);
      (void)SaveGameData::LoadGameSettings();
      (void)SaveGameData::LoadWeaponSettings();
      break;
    case 1:
      CheckRoundTrip<GameSettings>(text, readGame);
      CheckRoundTrip<WeaponSettings>(text, readWeapons);
      break;
    case 2:
      try {
        (void)StringCipher::Decrypt(text, "fuzz pass phrase");
      } catch (const StringCipher::Error&) {
      }
      break;
    case 3: {
      const std::string stored = StringCipher::Encrypt(text, SaveGameData::GetKey());
      engine::KeyValueStore::SetString("GameData", stored);
      engine::KeyValueStore::SetString("WeaponData", stored);
      if (SaveGameData::LoadGameSettings() != ReadOrFresh<GameSettings>(text, readGame)) std::abort();
      if (SaveGameData::LoadWeaponSettings() != ReadOrFresh<WeaponSettings>(text, readWeapons)) std::abort();
      break;
    }
  }
  return 0;
}
