// Every caption of the menu and its windows, the play HUD (each weapon panel and each
// customisation panel open) and the settings windows fits its box in each of the 22 languages, on a wide and an upright screen: measured with
// the text layout the screen draws, no line runs past the box, no word is split across
// lines, and a best-fit caption keeps to at least its smallest size.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/core/OneTimeSetup.h"
#include "game/framework/Localisation/Language.h"
#include "game/framework/Localisation/LocalisationController.h"
#include "engine/ui/Button.h"
#include "game/ui/UIFadeInBlackScreenController.h"
#include "game/ui/Menu.h"
#include "game/ui/UIWeapon.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

using Orvane::Localisation::Language;
using Orvane::Localisation::LocalisationController;

struct Shape {
  int width, height;
};
constexpr Shape Shapes[] = {{1280, 720}, {720, 1280}};

class CaptionFitTest : public SpineTest {
 protected:
  void TearDown() override {
    SpineTest::TearDown();
    OneTimeSetup::SetSeedOverride(std::nullopt);
    engine::Device::SetScreenSize(1920, 1080);
    engine::KeyValueStore::DeleteAll();
  }
  void Load(const Shape& s, const char* scene) {
    engine::Device::SetScreenSize(s.width, s.height);
    engine::Canvas::SetScreenSize(s.width, s.height);
    RegisterContent();
    OneTimeSetup::SetSeedOverride(1u);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
    for (int i = 0; i < 1200 && UIFadeInBlackScreenController::instance() &&
                    UIFadeInBlackScreenController::instance()->Opacity() > 0.0f;
         ++i)
      Frames(1);
    Frames(2);
  }
  void Tap(const std::string& name) {
    ASSERT_EQ(engine::UiModule::Press(name), "") << name;
    Frames(40);  // panels and windows finish moving
  }
  static void Speak(Language language) {
    ASSERT_TRUE(LocalisationController::controller);
    LocalisationController::controller->SetLocalisation(language);
  }

  /// Every text drawn now that breaks a word, runs past its box or had to shrink below its
  /// smallest size, as "name: text (why)".
  static std::vector<std::string> Misfits() {
    std::vector<std::string> out;
    for (engine::Text* text : engine::SceneManager::Active().FindObjectsOfType<engine::Text>()) {
      if (!text->IsActiveAndEnabled() || text->text.empty() || text->color.a <= 0.0f) continue;
      auto* rt = text->gameObject().GetComponent<engine::RectTransform>();
      const engine::Canvas* canvas = rt ? rt->RootCanvas() : nullptr;
      if (!canvas) continue;
      const engine::UiRect rect = rt->Rect();
      if (rect.Width() < 1.0f || rect.Height() < 1.0f) continue;
      const engine::TextLayout& layout = text->Layout(rect, canvas->ScaleFactor());
      std::string why;
      if (layout.WordBroken()) why += " word split";
      if (!layout.Fits()) why += " overflows";
      if (text->bestFit && text->ResolvedFontSize() < text->minSize - 1e-3f)
        why += " below its smallest size (" + std::to_string(text->ResolvedFontSize()) + ")";
      if (!why.empty()) out.push_back(text->gameObject().name + ": \"" + text->text + "\"" + why);
    }
    return out;
  }
};

TEST_F(CaptionFitTest, EveryCaptionFitsItsBoxInEveryLanguage) {
  std::set<std::string> failures;  // a misfit seen with several panels open is one
  for (const Shape& s : Shapes) {
    const std::string screen = std::to_string(s.width) + "x" + std::to_string(s.height);
    // The menu, then its settings window.
    Load(s, "Menu");
    if (HasFatalFailure()) return;
    for (Language language : Orvane::Localisation::AllLanguages()) {
      Speak(language);
      Frames(1);
      const std::string where = screen + " " + std::string(Orvane::Localisation::LanguageName(language));
      for (const std::string& m : Misfits()) failures.insert(where + " menu: " + m);
    }
    Tap("SettingsButton");
    for (Language language : Orvane::Localisation::AllLanguages()) {
      Speak(language);
      Frames(1);
      const std::string where = screen + " " + std::string(Orvane::Localisation::LanguageName(language));
      for (const std::string& m : Misfits()) failures.insert(where + " menu settings: " + m);
    }

    // The menu's other windows, each on a fresh menu.
    for (const char* opener : {"LanguageButton", "AchievementsButton", "StatisticsButton", "LeaderboardButton", "OnlineButton"}) {
      Load(s, "Menu");
      if (HasFatalFailure()) return;
      Tap(opener);
      for (Language language : Orvane::Localisation::AllLanguages()) {
        Speak(language);
        Frames(1);
        const std::string where = screen + " " + std::string(Orvane::Localisation::LanguageName(language));
        for (const std::string& m : Misfits()) failures.insert(where + " menu " + opener + ": " + m);
      }
    }

    // The play HUD with each category's panel open in turn, then its settings window.
    Load(s, "VezazIduv");
    if (HasFatalFailure()) return;
    std::vector<std::string> categories;
    std::set<std::string> seen;
    for (engine::Text* t : engine::SceneManager::Active().FindObjectsOfType<engine::Text>()) {
      const std::string& parent = t->gameObject().transform().Parent()
                                      ? t->gameObject().transform().Parent()->gameObject().name
                                      : std::string();
      if (parent.size() > 6 && parent.compare(parent.size() - 6, 6, "Button") == 0 && parent != "MenuButton" &&
          parent != "RestartButton" && parent != "SettingsButton" && parent != "SoundButton" &&
          seen.insert(parent).second)
        categories.push_back(parent);
    }
    ASSERT_GE(categories.size(), 8u);
    for (const std::string& category : categories) {
      Tap(category);
      for (Language language : Orvane::Localisation::AllLanguages()) {
        Speak(language);
        Frames(1);
        const std::string where = screen + " " + std::string(Orvane::Localisation::LanguageName(language));
        for (const std::string& m : Misfits()) failures.insert(where + " play: " + m);
      }
      Tap(category);
    }
    // Each weapon's customisation panel: the second tap on its button opens it, the third
    // puts the weapon away.
    ASSERT_TRUE(Menu::instance);
    int panels = 0;
    for (UIWeapon* weapon : Menu::instance->gameObject().GetComponentsInChildren<UIWeapon>(true)) {
      if (!weapon->HasCustomizationIcon()) continue;
      ++panels;
      auto* button = weapon->gameObject().GetComponent<engine::Button>();
      ASSERT_TRUE(button);
      button->onClick.Invoke();
      button->onClick.Invoke();
      Frames(40);
      for (Language language : Orvane::Localisation::AllLanguages()) {
        Speak(language);
        Frames(1);
        const std::string where = screen + " " + std::string(Orvane::Localisation::LanguageName(language));
        for (const std::string& m : Misfits()) failures.insert(where + " play, " + weapon->gameObject().name + " panel: " + m);
      }
      button->onClick.Invoke();
      Frames(20);
    }
    EXPECT_GE(panels, 10);
    Tap("SettingsButton");
    for (Language language : Orvane::Localisation::AllLanguages()) {
      Speak(language);
      Frames(1);
      const std::string where = screen + " " + std::string(Orvane::Localisation::LanguageName(language));
      for (const std::string& m : Misfits()) failures.insert(where + " play settings: " + m);
    }
  }
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

}  // namespace
