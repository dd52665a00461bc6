// The game's 44 text tables: every language has every key once, and every text shapes with
// a glyph for each character in the fonts the game draws with.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/platform/TextResources.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "game/framework/Localisation/Language.h"

namespace {

using Orvane::Localisation::AllLanguages;
using Orvane::Localisation::Language;
using Orvane::Localisation::LanguageName;

using Table = std::map<std::string, std::string>;

// Faults are recorded without stopping the test, so one pass reports the problems of many tables.
// A missing file gives an empty table; malformed JSON throws.
Table Load(const std::string& path) {
  const auto text = engine::TextResources::Load(path);
  if (!text) {
    ADD_FAILURE() << path << " is missing";
    return {};
  }
  Table table;
  const auto json = nlohmann::json::parse(*text);
  EXPECT_TRUE(json.is_object()) << path;
  for (const auto& [key, value] : json.items()) {
    EXPECT_TRUE(value.is_string()) << path << ": " << key;
    EXPECT_FALSE(key.empty()) << path;
    // The EXPECT above does not leave the loop, and get<std::string>() throws on another type, so
    // the check is repeated as a condition.
    if (value.is_string()) {
      EXPECT_FALSE(value.get<std::string>().empty()) << path << ": " << key;
      table[key] = value.get<std::string>();
    }
  }
  return table;
}

/// The language's two tables as the game merges them; a key in both is a fault here.
Table Merged(Language language) {
  // The name forms both paths: Thai gives Localisation/Thai and Localisation/Thai_APP.
  const std::string name(LanguageName(language));
  Table merged = Load("Localisation/" + name);
  // emplace leaves an existing entry as it is and returns false in second, which is how a key held
  // by both tables shows up.
  for (const auto& [key, text] : Load("Localisation/" + name + "_APP"))
    EXPECT_TRUE(merged.emplace(key, text).second) << name << ": \"" << key << "\" is in both tables";
  return merged;
}

TEST(LocalisationTablesTest, EveryLanguageHasEveryKey) {
  // The union of keys must be complete before any table is checked. A key found only in Thai is
  // then reported as lacking in every other language, with no language serving as the reference.
  std::set<std::string> all;
  std::map<Language, Table> tables;
  for (Language language : AllLanguages()) {
    tables[language] = Merged(language);
    for (const auto& [key, text] : tables[language]) all.insert(key);
  }
  // With no keys at all, the loop over them would check nothing and pass.
  ASSERT_FALSE(all.empty());
  for (const auto& [language, table] : tables)
    for (const std::string& key : all)
      EXPECT_TRUE(table.count(key)) << LanguageName(language) << " lacks \"" << key << "\"";
  // Each language button is captioned in its own language, the same in every table.
  for (Language language : AllLanguages()) EXPECT_TRUE(all.count(std::string(LanguageName(language))));
}

TEST(LocalisationTablesTest, EveryTextShapesWithNoMissingGlyph) {
  // Regular and bold are separate fonts, and a character present in one may be absent from the
  // other.
  for (engine::FontStyle style : {engine::FontStyle::Regular, engine::FontStyle::Bold}) {
    auto font = engine::Font::Default(style);
    for (Language language : AllLanguages()) {
      engine::TextSettings settings;
      settings.pixelSize = 32.0f;
      settings.language = std::string(Orvane::Localisation::LanguageTag(language));
      for (const auto& [key, text] : Merged(language)) {
        const engine::TextLayout layout = engine::TextLayout::Build(*font, text, settings);
        // A text that gives no glyphs would slip through the loop below, which looks for glyph 0,
        // the index fonts reserve for a missing character.
        EXPECT_FALSE(layout.Glyphs().empty()) << LanguageName(language) << ": " << key;
        for (const engine::LaidGlyph& g : layout.Glyphs())
          EXPECT_NE(g.glyph, 0u) << LanguageName(language) << ": \"" << text << "\" (" << key << ") has a missing glyph";
      }
    }
  }
}

TEST(LocalisationTablesTest, ArabicAndHebrewTextsReadRightToLeft) {
  auto font = engine::Font::Default(engine::FontStyle::Bold);
  for (Language language : {Language::Arabic, Language::Hebrew}) {
    const Table table = Merged(language);
    for (const char* key : {"Play", "Language", "EarthQuake", "BlackHole"}) {
      // The settings are the same defaults for both languages and no tag is set, so the direction
      // has to come from the text itself. A key absent from the table makes at() throw.
      const engine::TextLayout layout = engine::TextLayout::Build(*font, table.at(key), engine::TextSettings{});
      EXPECT_TRUE(layout.RightToLeft()) << LanguageName(language) << ": " << key;
    }
  }
}

}  // namespace
