// The interface's language: the stored choice and its fallbacks, the merge of a language's two
// tables, language buttons, and text objects that switch to their right-to-left text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/Localisation/LocalisationController.h"
#include "game/framework/Localisation/TextTable.h"
#include "engine/ui/Image.h"
#include "game/framework/Localisation/UIButtonLocalisation.h"
#include "game/framework/Localisation/UILanguageSelection.h"
#include "game/framework/Localisation/UILocalisedText.h"
#include "tests/game/GameTestFixture.h"

namespace {

using Orvane::Localisation::Language;
using Orvane::Localisation::LocalisationController;
using Orvane::Localisation::UIButtonLocalisation;
using Orvane::Localisation::UILocalisedText;

// SetUp creates no controller, because the controller reads the stored language as it is created.
// A test that needs another language writes USER_LOCALE first and then calls CreateController.
class LocalisationTest : public GameTest {
 protected:
  // The language is loaded by the time this returns, with no frame in between, so callers can
  // query the controller straight away.
  LocalisationController& CreateController() {
    return World().CreateObject("LocalisationController").AddComponent<LocalisationController>();
  }
  /// A text object with `shown` and a localised text of `key`, with its right-to-left text.
  UILocalisedText& Label(const std::string& key, const std::string& shown = "before") {
    // The default text "before" is no table entry used here, so a label that was never localised
    // is easy to tell from one that was.
    engine::GameObject& go = World().CreateObject("Label" + key);
    go.AddComponent<engine::RectTransform>();
    auto& text = go.AddComponent<engine::Text>();
    text.text = shown;
    return UILocalisedText::Attach(text, key);
  }
};

TEST_F(LocalisationTest, NothingStoredGivesEnglishAndStoresIt) {
  LocalisationController& c = CreateController();
  EXPECT_TRUE(c.Initialised());
  EXPECT_EQ(c.currentLanguage, Language::English);
  EXPECT_FALSE(c.RightToLeftLanguage());
  // The fallback is written back, so the store holds a valid language name after the first start.
  EXPECT_EQ(engine::KeyValueStore::GetString("USER_LOCALE"), "English");
  // GetText returns an optional. With value_or a missing key shows up as a failed comparison with
  // "" instead of an access to an empty optional.
  EXPECT_EQ(c.GetText("Play").value_or(""), "Play");
  EXPECT_EQ(c.GetText("Language").value_or(""), "Language") << "from the second table";
}

// `stored` is written to USER_LOCALE before the controller exists; the other two fields are what
// the controller must report afterwards.
struct StoredCase {
  const char* stored;
  Language expected;
  bool rightToLeft;
};

TEST_F(LocalisationTest, TheStoredNamePicksTheLanguageAndAnUnknownOneFallsBack) {
  // Names are matched exactly, including case: "hebrew" ends in English just as "Klingon" and the
  // empty string do.
  const StoredCase cases[] = {{"Hebrew", Language::Hebrew, true},   {"Arabic", Language::Arabic, true},
                              {"Thai", Language::Thai, false},      {"Klingon", Language::English, false},
                              {"hebrew", Language::English, false}, {"", Language::English, false}};
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.stored);
    // The previous case's controller has to go first, so that the new one starts from the name
    // stored for this case.
    World().Clear(false);
    engine::KeyValueStore::SetString("USER_LOCALE", c.stored);
    LocalisationController& controller = CreateController();
    EXPECT_EQ(controller.currentLanguage, c.expected);
    EXPECT_EQ(controller.RightToLeftLanguage(), c.rightToLeft);
    // The store is corrected as well as read: after "Klingon" it holds "English".
    EXPECT_EQ(engine::KeyValueStore::GetString("USER_LOCALE"), Orvane::Localisation::LanguageName(c.expected));
  }
}

TEST_F(LocalisationTest, HebrewLoadsBothTablesAndSwitchesRightToLeftTexts) {
  engine::KeyValueStore::SetString("USER_LOCALE", "Hebrew");
  LocalisationController& c = CreateController();
  EXPECT_EQ(c.GetText("Play").value_or(""), "שחק") << "the first table";
  EXPECT_EQ(c.GetText("Language").value_or(""), "שפה") << "the second table";
  // The label is made after Hebrew was loaded and no change follows, so it must take its text from
  // the controller's present state and not wait for a language change.
  UILocalisedText& play = Label("Play");
  Frames(1);
  ASSERT_TRUE(play.tmpComponent);
  EXPECT_TRUE(play.tmpComponent->gameObject().ActiveSelf());
  EXPECT_EQ(play.tmpComponent->text, "שחק");
  EXPECT_EQ(play.textComponent->text, "") << "the plain text steps aside";

  // A language button takes every text back to left to right at once.
  engine::GameObject& go = World().CreateObject("LanguageEnglish");
  go.AddComponent<engine::RectTransform>();
  auto& button = go.AddComponent<engine::Button>();
  go.AddComponent<UIButtonLocalisation>().selectedLanguage = Language::English;
  // No frame runs after the click, so the language, the stored name and the label must all be
  // updated within this call.
  button.onClick.Invoke();
  EXPECT_EQ(c.currentLanguage, Language::English);
  EXPECT_EQ(engine::KeyValueStore::GetString("USER_LOCALE"), "English");
  // The way back undoes both halves of the switch: the right-to-left object is turned off and the
  // emptied plain text is filled again.
  EXPECT_FALSE(play.tmpComponent->gameObject().ActiveSelf());
  EXPECT_EQ(play.textComponent->text, "Play");
}

TEST_F(LocalisationTest, AnEmptyKeyIsNeverChangedAndAMissingKeyKeepsTheText) {
  CreateController();
  UILocalisedText& empty = Label("", "kept");
  UILocalisedText& missing = Label("NoSuchKey", "kept too");
  Frames(1);
  // Arabic is a right-to-left language, so a label with a valid key would move to its other text
  // object here. The label with the empty key must stay on its plain text.
  LocalisationController::controller->SetLocalisation(Language::Arabic);
  Frames(1);
  EXPECT_EQ(empty.textComponent->text, "kept");
  EXPECT_FALSE(empty.tmpComponent->gameObject().ActiveSelf());
  EXPECT_EQ(missing.textComponent->text, "kept too");
  // The text is kept, but the missing key is not passed over silently: both log entries name it.
  EXPECT_TRUE(engine::Log::Contains("Invalid Key: NoSuchKey"));
  EXPECT_TRUE(engine::Log::Contains("LocalisationControllerNoSuchKey"));
}

TEST_F(LocalisationTest, TextTableReadsTheCurrentLanguage) {
  // This has to run before CreateController, as it covers a look-up with no controller in the
  // world.
  EXPECT_EQ(Orvane::Localisation::TextTable::Get("Nuke"), "Nuke") << "English without a controller";
  engine::KeyValueStore::SetString("USER_LOCALE", "German");
  CreateController();
  EXPECT_EQ(Orvane::Localisation::TextTable::Get("Nuke"), "Atombombe");
  // KeyFor is the reverse look-up. It accepts a text of the current language as well as an English
  // one, and gives an empty optional for a text that belongs to no key, such as "Rubbletown".
  EXPECT_EQ(Orvane::Localisation::TextTable::KeyFor("Atombombe").value_or(""), "Nuke");
  EXPECT_EQ(Orvane::Localisation::TextTable::KeyFor("Nuke").value_or(""), "Nuke") << "an English text still has its key";
  EXPECT_FALSE(Orvane::Localisation::TextTable::KeyFor("Rubbletown"));
}

TEST_F(LocalisationTest, OnlyTheCurrentLanguagesButtonIsMarked) {
  CreateController();
  const engine::Color normal = engine::Color::FromHex(0x4C6A85), selected = engine::Color::FromHex(0xE8743B);
  std::vector<engine::Image*> backings;
  std::vector<engine::Button*> buttons;
  // The order fixes the indices used below: 0 is English, 1 is Thai and 2 is Hebrew, both in
  // `backings` and in `buttons`.
  for (Language language : {Language::English, Language::Thai, Language::Hebrew}) {
    engine::GameObject& go = World().CreateObject("Language");
    go.AddComponent<engine::RectTransform>();
    backings.push_back(&go.AddComponent<engine::Image>());
    buttons.push_back(&go.AddComponent<engine::Button>());
    go.AddComponent<UIButtonLocalisation>().selectedLanguage = language;
    auto& selection = go.AddComponent<Orvane::Localisation::UILanguageSelection>();
    selection.normalColour = normal;
    selection.selectedColour = selected;
    // The colours are assigned after the component was added, so the backing has to be painted
    // again with them.
    selection.Refresh();
  }
  // Both fields are indices into the language list above.
  struct Step {
    int pressed;  // -1: none yet
    int marked;
  };
  // The steps build on each other. English is marked before any press, then Thai, then Hebrew, and
  // the last step returns to English, so a mark must be able to leave a button and come back.
  for (const Step step : {Step{-1, 0}, Step{1, 1}, Step{2, 2}, Step{0, 0}}) {
    SCOPED_TRACE(step.pressed);
    if (step.pressed >= 0) buttons[static_cast<size_t>(step.pressed)]->onClick.Invoke();
    // The comparison works in both directions: the marked backing must have the selected colour
    // and the others must not, so a mark left on the previous button fails too.
    for (size_t i = 0; i < backings.size(); ++i)
      EXPECT_EQ(backings[i]->color == selected, static_cast<int>(i) == step.marked) << i;
  }
}

TEST_F(LocalisationTest, ALabelWhoseTextCodeChangedFollowsTheNewKey) {
  LocalisationController& c = CreateController();
  UILocalisedText& sound = Label("SoundOn");
  Frames(1);
  EXPECT_EQ(sound.textComponent->text, "Sound: on");
  // The switch shows its other state; switching off and on again keeps it.
  sound.textComponent->text = Orvane::Localisation::TextTable::Get("SoundOff");
  // Enabling the label again must not write the text of its old key, which would bring back
  // "Sound: on" while the switch is off.
  sound.gameObject().SetActive(false);
  sound.gameObject().SetActive(true);
  EXPECT_EQ(sound.textComponent->text, "Sound: off");
  // The label was created with SoundOn but shows the text of SoundOff, so the change must first
  // move jsonKey to SoundOff and then look that up in German.
  c.SetLocalisation(Language::German);
  EXPECT_EQ(sound.textComponent->text, "Ton: aus");
  EXPECT_EQ(sound.jsonKey, "SoundOff");
  // Set in the new language, then another change.
  sound.textComponent->text = Orvane::Localisation::TextTable::Get("SoundOn");
  // The shown text is German at this point, so its key has to be found with the language being
  // left, before Hebrew replaces it.
  c.SetLocalisation(Language::Hebrew);
  EXPECT_EQ(sound.tmpComponent->text, "צליל: פועל");
  sound.tmpComponent->text = "צליל: כבוי";  // code that writes the right-to-left text itself
  // In Hebrew the visible text is in tmpComponent, so the new key must be found from there.
  // Reading only the plain text would miss the change and give "Sound: on".
  c.SetLocalisation(Language::English);
  EXPECT_EQ(sound.textComponent->text, "Sound: off");
}

/// Tables of its own in a resource folder of its own.
class LocalisationMergeTest : public LocalisationTest {
 protected:
  // The resource directory is replaced here, before a test creates its controller, because
  // creation loads the tables. The process id in the folder name keeps test processes running side
  // by side out of each other's files.
  void SetUp() override {
    LocalisationTest::SetUp();
    saved = engine::Paths::ResourceDirectory();
    folder = std::filesystem::temp_directory_path() / ("localisation_merge_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Localisation");
    engine::Paths::SetResourceDirectory(folder);
  }
  // The directory setting is global, so it is put back before the folder it points to is deleted;
  // later tests then find the real tables.
  void TearDown() override {
    engine::Paths::SetResourceDirectory(saved);
    std::filesystem::remove_all(folder);
    LocalisationTest::TearDown();
  }
  // The stream is a temporary that is destroyed at the end of the statement, which closes the
  // file. The text is therefore written out before a controller reads it.
  void Write(const std::string& name, const std::string& json) {
    std::ofstream(folder / "Localisation" / (name + ".json")) << json;
  }
  std::filesystem::path saved, folder;
};

TEST_F(LocalisationMergeTest, AKeyInBothTablesKeepsTheFirstAndEndsTheMerge) {
  Write("English", R"({"Play": "first", "Quit": "Quit"})");
  // The position of "Play" matters, as entries are merged in file order: "Close" is added, "Play"
  // is the duplicate, and "Later" is never reached. Sorted by key, "Later" would come before
  // "Play" and be merged.
  Write("English_APP", R"({"Close": "Close", "Play": "second", "Later": "never merged"})");
  LocalisationController& c = CreateController();
  EXPECT_EQ(c.GetText("Play").value_or(""), "first");
  EXPECT_EQ(c.GetText("Close").value_or(""), "Close") << "entries before the duplicate stay";
  EXPECT_FALSE(c.GetText("Later")) << "the merge stopped at the duplicate";
  // The three are Play and Quit from the first table and Close from the second.
  EXPECT_EQ(c.appTexts.size(), 3u);
  EXPECT_TRUE(engine::Log::Contains("\"Play\" is in both tables"));
}

TEST_F(LocalisationMergeTest, MissingTablesAreLoggedAndLookUpsFindNothing) {
  // Only the second table is written. One table is enough for the language to count as loaded,
  // though the missing one is logged.
  Write("Thai_APP", R"({"Close": "ปิด"})");
  engine::KeyValueStore::SetString("USER_LOCALE", "Thai");
  LocalisationController& c = CreateController();
  EXPECT_TRUE(engine::Log::Contains("Text resource does not exist: Localisation/Thai"));
  EXPECT_EQ(c.currentLanguage, Language::Thai) << "the second table loaded";
  EXPECT_EQ(c.GetText("Close").value_or(""), "ปิด");
  EXPECT_FALSE(c.GetText("Play"));

  engine::Log::ClearCaptured();
  c.SetLocalisation(Language::Korean);  // neither table exists
  // A switch that loads nothing leaves the language and the stored name alone, but not the texts:
  // "Close" was found under Thai above and is not found after this attempt.
  EXPECT_FALSE(c.languageChanged);
  EXPECT_EQ(c.currentLanguage, Language::Thai) << "nothing loaded, so the language stays";
  EXPECT_EQ(engine::KeyValueStore::GetString("USER_LOCALE"), "Thai");
  EXPECT_FALSE(c.GetText("Close")) << "a missing first table means look-ups find nothing";
}

}  // namespace
