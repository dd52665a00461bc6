/*
 * Follows the two settings records along their whole path: record to JSON, JSON to enciphered
 * text, text into the key-value store, and back. The first tests drive SaveGameData, whose loads
 * turn unreadable entries into fresh records and whose weapon save, when a record cannot be
 * written, logs and leaves the entry as it was. The later ones call SettingsJson directly, where
 * such trouble surfaces as an exception. The store and the pass phrase prefix are static state, so
 * changing the prefix also decides whether entries saved earlier can still be read.
 */
#include "game/core/SaveGameData.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/Device.h"
#include "game/core/SettingsJson.h"
#include "game/core/StringCipher.h"
#include "tests/game/GameTestFixture.h"

namespace {

using engine::KeyValueStore;

class SaveGameDataTest : public GameTest {
 protected:
  /// Stores `json` under `key` as the game would on this device.
  static void StoreJson(const char* key, const std::string& json) {
    KeyValueStore::SetString(key, StringCipher::Encrypt(json, SaveGameData::GetKey()));
  }
  // Sets three of the fourteen records and leaves the others empty, so a round trip covers both
  // kinds. 0.1 and 1e-7 have no exact binary form, which makes them depend on enough digits being
  // written.
  static WeaponSettings Tuned() {
    WeaponSettings w;
    w.NukeSettings = NukeSettings{1200.5f, 35.0f, 0.1f};
    w.ClusterBombSettings = ClusterBombSettings{12};
    w.AntimatterExplosionSettings = AntimatterExplosionSettings{40.0f, -3.25f, 1e-7f};
    return w;
  }
};

TEST_F(SaveGameDataTest, NothingStoredLoadsFreshRecords) {
  EXPECT_FALSE(SaveGameData::LoadGameSettings().CarExplosionCauseDamage);
  EXPECT_EQ(SaveGameData::LoadWeaponSettings(), WeaponSettings{});
  EXPECT_FALSE(SaveGameData::LoadWeaponSettings().TsunamiSettings.has_value());
}

TEST_F(SaveGameDataTest, PassPhraseIsPrefixThenDeviceIdentifier) {
  EXPECT_EQ(SaveGameData::DefaultPassPhrasePrefix.size(), 10u);
  EXPECT_EQ(SaveGameData::GetKey(), std::string(SaveGameData::DefaultPassPhrasePrefix) + engine::Device::UniqueIdentifier());
  SaveGameData::SetPassPhrasePrefix("0123456789");
  EXPECT_EQ(SaveGameData::GetKey(), "0123456789" + engine::Device::UniqueIdentifier());
}

TEST_F(SaveGameDataTest, RecordsRoundTripAndEverySaveDiffers) {
  GameSettings game;
  game.CarExplosionCauseDamage = true;
  SaveGameData::SaveGameSettings(game);
  SaveGameData::SaveWeaponSettings(Tuned());
  const std::string firstGame = KeyValueStore::GetString("GameData");
  const std::string firstWeapons = KeyValueStore::GetString("WeaponData");
  EXPECT_EQ(SaveGameData::LoadGameSettings(), game);
  const WeaponSettings loaded = SaveGameData::LoadWeaponSettings();

  SaveGameData::SaveGameSettings(game);
  SaveGameData::SaveWeaponSettings(Tuned());
  // Each save draws a new salt and vector, so equal settings give different stored text. Only the
  // loaded records can be compared for equality.
  EXPECT_NE(KeyValueStore::GetString("GameData"), firstGame);
  EXPECT_NE(KeyValueStore::GetString("WeaponData"), firstWeapons);
  EXPECT_EQ(SaveGameData::LoadGameSettings(), game);
  EXPECT_EQ(SaveGameData::LoadWeaponSettings(), loaded);

  // Missing records come back as all-zero ones (the Tsunami has no default to fill it).
  WeaponSettings expected = Tuned();
  // Gives an empty optional a value-initialised record and leaves a filled one alone. The eleven
  // calls below plus Tuned's three account for the fourteen records.
  auto fill = [](auto& record) {
    if (!record) record.emplace();
  };
  fill(expected.BlackHoleSettings), fill(expected.BombSettings), fill(expected.ParticleBeamSettings);
  fill(expected.HurricaneSettings), fill(expected.FireworkSettings), fill(expected.UFOSettings);
  fill(expected.C4Settings), fill(expected.VolcanoSettings), fill(expected.TsunamiSettings);
  fill(expected.MeteorSettings), fill(expected.EarthquakeSettings);
  EXPECT_EQ(loaded, expected);
  ASSERT_TRUE(loaded.TsunamiSettings.has_value());
  EXPECT_EQ(loaded.TsunamiSettings->Force, 0.0f);
}

TEST_F(SaveGameDataTest, UnreadableEntriesLoadFresh) {
  GameSettings on;
  on.CarExplosionCauseDamage = true;
  const std::string good = StringCipher::Encrypt(SettingsJson::Write(on), SaveGameData::GetKey());
  struct Case {
    const char* what;
    std::string stored;
  };
  // The cases go wrong at different stages, from Base64 and length through deciphering to JSON
  // parsing and the member's type. 84 letters decode to 63 bytes, one short of salt plus vector.
  // The cut entry loses one group of four characters and is still well-formed Base64, but its 128
  // bytes become 126 and the body is no longer whole 32-byte blocks.
  const Case cases[] = {
      {"spaces only", "     "},
      {"blank lines", " \n\t\r\n"},
      {"not Base64", "GameData?"},
      {"shorter than 64 bytes", std::string(84, 'A')},
      {"exactly 64 bytes", std::string(88, 'A')},
      {"cut short", good.substr(0, good.size() - 4)},
      {"another device", StringCipher::Encrypt(SettingsJson::Write(on),
                                               std::string(SaveGameData::DefaultPassPhrasePrefix) + "another-device")},
      {"not JSON", StringCipher::Encrypt("CarExplosionCauseDamage=true", SaveGameData::GetKey())},
      {"JSON but not an object", StringCipher::Encrypt("[true]", SaveGameData::GetKey())},
      {"member of the wrong type", StringCipher::Encrypt(R"({"CarExplosionCauseDamage":1})", SaveGameData::GetKey())},
  };
  for (const Case& c : cases) {
    KeyValueStore::SetString("GameData", c.stored);
    EXPECT_EQ(SaveGameData::LoadGameSettings(), GameSettings{}) << c.what;
    EXPECT_EQ(KeyValueStore::GetString("GameData"), c.stored) << c.what << ": a load leaves the entry alone";
  }
  KeyValueStore::SetString("GameData", good);
  EXPECT_EQ(SaveGameData::LoadGameSettings(), on);
}

TEST_F(SaveGameDataTest, ChangedPrefixOrIdentifierLoadsFresh) {
  SaveGameData::SaveWeaponSettings(Tuned());
  const std::string stored = KeyValueStore::GetString("WeaponData");
  std::string prefix(SaveGameData::DefaultPassPhrasePrefix);
  prefix[3] ^= 1;
  SaveGameData::SetPassPhrasePrefix(prefix);
  EXPECT_EQ(SaveGameData::LoadWeaponSettings(), WeaponSettings{});
  EXPECT_EQ(KeyValueStore::GetString("WeaponData"), stored);
  // Works only because the failed load did not overwrite the entry: with the old prefix back, the
  // same text deciphers again.
  SaveGameData::SetPassPhrasePrefix(std::string(SaveGameData::DefaultPassPhrasePrefix));
  EXPECT_EQ(SaveGameData::LoadWeaponSettings().NukeSettings, Tuned().NukeSettings);
}

TEST_F(SaveGameDataTest, FailedSaveKeepsTheStoredSettings) {
  SaveGameData::SaveWeaponSettings(Tuned());
  const std::string stored = KeyValueStore::GetString("WeaponData");
  WeaponSettings broken = Tuned();
  // JSON has no notation for NaN, so writing the record fails and the save must stop before it
  // reaches the store.
  broken.NukeSettings->BlastRadius = std::numeric_limits<float>::quiet_NaN();
  SaveGameData::SaveWeaponSettings(broken);
  // Equal text proves that nothing was saved, since even an unchanged record would have been
  // enciphered to different text.
  EXPECT_EQ(KeyValueStore::GetString("WeaponData"), stored);
  EXPECT_TRUE(engine::Log::Contains("Could not save weapon settings"));
  EXPECT_EQ(SaveGameData::LoadWeaponSettings().NukeSettings, Tuned().NukeSettings);
}

TEST(SettingsJsonTest, WritesDeclarationOrderCompactly) {
  EXPECT_EQ(SettingsJson::Write(GameSettings{}), R"({"CarExplosionCauseDamage":false})");
  WeaponSettings w;
  w.HurricaneSettings = HurricaneSettings{0.1f};
  w.VolcanoSettings = VolcanoSettings{7};
  const std::string json = SettingsJson::Write(w);
  // rfind with start position 0 can match only at the beginning, so 0 means the text starts with
  // this. Records left empty in `w` are written as zeros, which is why they load as zeros after a
  // save.
  EXPECT_EQ(json.rfind(R"({"BlackHoleSettings":{"EffectRadius":0.0,"Force":0.0,"DestroyDistance":0.0},"NukeSettings":{)", 0), 0u)
      << json;
  // The float is written in its short form, not with the digits of its double value,
  // 0.10000000149.
  EXPECT_NE(json.find(R"("HurricaneSettings":{"Force":0.1})"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("VolcanoSettings":{"NumFireBalls":7})"), std::string::npos) << json;
  EXPECT_NE(json.find(R"(,"AntimatterExplosionSettings":{"EffectRadius":0.0,"SuctionForce":0.0,"ExplosionForce":0.0}})"),
            std::string::npos)
      << json;
  const char* order[] = {"BlackHole", "Nuke", "Bomb", "ParticleBeam", "ClusterBomb", "Hurricane", "Firework",
                         "UFO", "C4", "Volcano", "Tsunami", "Meteor", "Earthquake", "AntimatterExplosion"};
  std::size_t at = 0;
  for (const char* name : order) {
    // The opening quote keeps BombSettings from matching inside ClusterBombSettings.
    const std::size_t found = json.find("\"" + std::string(name) + "Settings\"");
    ASSERT_NE(found, std::string::npos) << name;
    EXPECT_GT(found + 1, at) << name;
    at = found;
  }
}

TEST(SettingsJsonTest, ReadsAbsentAndUndeclaredMembersLeniently) {
  // Undeclared members are skipped, null counts as absent, and an empty object gives a record of
  // zeros. A whole number may fill a float, and 4.0 may fill an int because it has no fraction.
  const WeaponSettings w = SettingsJson::ReadWeaponSettings(
      R"({"Extra":[1,2],"NukeSettings":{"BlastRadius":3,"Colour":"red"},"C4Settings":null,)"
      R"("ClusterBombSettings":{"BombsToSpawn":4.0},"UFOSettings":{}})");
  ASSERT_TRUE(w.NukeSettings.has_value());
  EXPECT_EQ(*w.NukeSettings, (NukeSettings{0.0f, 3.0f, 0.0f}));
  EXPECT_FALSE(w.C4Settings.has_value());
  EXPECT_EQ(w.ClusterBombSettings->BombsToSpawn, 4);
  EXPECT_EQ(*w.UFOSettings, UFOSettings{});
  EXPECT_FALSE(w.BombSettings.has_value());
}

TEST(SettingsJsonTest, RejectsWhatDoesNotFit) {
  // Numbers must fit their member: 1e300 is beyond a float's range, 4294967296 is 2^32 and would
  // wrap to 0 in 32 bits, and -2147483649 is one below the smallest int, which itself is accepted
  // further down.
  const char* cases[] = {
      R"({"NukeSettings":[]})",
      R"({"NukeSettings":{"BlastRadius":"3"}})",
      R"({"NukeSettings":{"BlastRadius":1e300}})",
      R"({"NukeSettings":{"BlastRadius":true}})",
      R"({"ClusterBombSettings":{"BombsToSpawn":2.5}})",
      R"({"ClusterBombSettings":{"BombsToSpawn":4294967296}})",
      R"({"ClusterBombSettings":{"BombsToSpawn":-2147483649}})",
      R"("text")",
      R"({"NukeSettings":{})",
      "",
  };
  for (const char* json : cases) EXPECT_THROW(SettingsJson::ReadWeaponSettings(json), SettingsJson::Error) << json;
  EXPECT_EQ(SettingsJson::ReadWeaponSettings(R"({"ClusterBombSettings":{"BombsToSpawn":-2147483648}})")
                .ClusterBombSettings->BombsToSpawn,
            std::numeric_limits<int>::min());
}

TEST(SettingsJsonTest, FloatsReadBackExactly) {
  WeaponSettings w;
  // 16777217 is 2^24 + 1 and already rounds to 16777216 as a float; 3.4028235e38 is the largest
  // float and 1e-45 the smallest subnormal.
  const float values[] = {0.1f, 1.0f / 3.0f, 16777217.0f, 3.4028235e38f, 1e-45f, -0.0f, 123456.789f};
  for (float v : values) {
    w.TsunamiSettings = TsunamiSettings{v};
    const WeaponSettings back = SettingsJson::ReadWeaponSettings(SettingsJson::Write(w));
    // -0.0f equals 0.0f under ==, so a lost sign would show only here.
    EXPECT_EQ(std::signbit(back.TsunamiSettings->Force), std::signbit(v)) << v;
    EXPECT_EQ(back.TsunamiSettings->Force, v) << v;
  }
  w.TsunamiSettings = TsunamiSettings{std::numeric_limits<float>::infinity()};
  EXPECT_THROW(SettingsJson::Write(w), SettingsJson::Error);
}

}  // namespace
