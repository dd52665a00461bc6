/*
 * Moves the two settings records between memory and the key-value store. Saving goes from record
 * to JSON to cipher text to store entry; loading runs the same chain backwards. Both directions
 * build the pass phrase from the current prefix and device identifier, so the prefix has to be set
 * before the first load and stay the same for a save to be readable later.
 */
#include "game/core/SaveGameData.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/SettingsJson.h"
#include "game/core/StringCipher.h"

namespace {

constexpr const char* GameDataKey = "GameData";
constexpr const char* WeaponDataKey = "WeaponData";

std::string& Prefix() {
  static std::string prefix(SaveGameData::DefaultPassPhrasePrefix);
  return prefix;
}

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  });
}

/// A failed save leaves the stored text as it was: overwriting it would throw away the
/// player's earlier settings along with the new ones.
template <class R>
void Save(const char* key, const R& record, const char* what) {
  try {
    // The whole text is built before the store is touched, so a non-finite float refused by Write
    // cannot disturb the old entry.
    const std::string stored = StringCipher::Encrypt(SettingsJson::Write(record), SaveGameData::GetKey());
    engine::KeyValueStore::SetString(key, stored);
    engine::KeyValueStore::Save();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Could not save ") + what + ", keeping the stored ones: " + e.what());
  }
}

template <class R, class Read>
R Load(const char* key, Read read) {
  try {
    const std::string stored = engine::KeyValueStore::GetString(key);
    // An empty text counts as blank too and gives a fresh record without reaching the cipher.
    if (IsBlank(stored)) return R{};
    return read(StringCipher::Decrypt(stored, SaveGameData::GetKey()));
  } catch (...) {
    // Another device's save, a changed identifier or a damaged entry: start afresh.
    return R{};
  }
}

}  // namespace

void SaveGameData::SaveGameSettings(const GameSettings& gameSettings) {
  Save(GameDataKey, gameSettings, "game settings");
}

void SaveGameData::SaveWeaponSettings(const WeaponSettings& weaponSettings) {
  Save(WeaponDataKey, weaponSettings, "weapon settings");
}

// The reader is passed in because the two read functions differ in name, whereas Write is
// overloaded.
GameSettings SaveGameData::LoadGameSettings() {
  return Load<GameSettings>(GameDataKey, [](const std::string& json) { return SettingsJson::ReadGameSettings(json); });
}

WeaponSettings SaveGameData::LoadWeaponSettings() {
  return Load<WeaponSettings>(WeaponDataKey,
                              [](const std::string& json) { return SettingsJson::ReadWeaponSettings(json); });
}

std::string SaveGameData::GetKey() { return Prefix() + engine::Device::UniqueIdentifier(); }

const std::string& SaveGameData::PassPhrasePrefix() { return Prefix(); }

void SaveGameData::SetPassPhrasePrefix(std::string prefix) { Prefix() = std::move(prefix); }
