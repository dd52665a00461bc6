// The menu's windows on the desktop's service: the achievements screen reaches the leaderboard,
// the service's own achievements screen is the menu's window, the links' columns change sides
// in Hebrew (the promotion's caption beside its icon), every window and customisation panel hides
// what is behind it, and no interface object has two children of one name.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "content/Content.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/framework/Achievements/UIAchievement.h"
#include "game/framework/Cloud/LocalSocialPlatform.h"
#include "game/framework/External/UIPromotionalLink.h"
#include "game/framework/Localisation/LocalisationController.h"
#include "game/framework/Tween/WindowTween.h"
#include "game/ui/UIFadeInBlackScreenController.h"
#include "game/ui/customization/UICustomizationBase.h"
#include "tests/game/menu/MenuSceneFixture.h"

namespace {

using Orvane::Cloud::LocalSocialPlatform;
using Orvane::Localisation::Language;
using Orvane::Localisation::LocalisationController;

class MenuScreensTest : public MenuSceneTest {
 protected:
  void TearDown() override {
    MenuSceneTest::TearDown();
    LocalSocialPlatform::leaderboardScreen = nullptr;
    LocalSocialPlatform::achievementsScreen = nullptr;
  }
  void Menu(int width, int height) {
    CloudController::SetPlatform(std::make_shared<LocalSocialPlatform>());
    MenuSceneTest::Menu(width, height);
  }
  /// Pressed once it stands still, then the window grows and its contents pop in.
  void Press(const std::string& name) { MenuSceneTest::Press(name, 60); }
  bool Open(const std::string& name) {
    engine::GameObject* go = Any(name);
    auto* tween = go ? go->GetComponent<Orvane::Tween::WindowTween>() : nullptr;
    return tween && tween->CheckOpen() && tween->CheckIdle();
  }
  bool Shown(const std::string& name) {
    engine::GameObject* go = Any(name);
    return go && go->ActiveInHierarchy();
  }
  engine::UiRect ScreenRect(const std::string& name) {
    engine::GameObject* go = Any(name);
    return go ? go->GetComponent<engine::RectTransform>()->ScreenRect() : engine::UiRect{};
  }
  /// The row's icon.
  engine::UiRect IconRect(const std::string& row) {
    engine::GameObject* go = Any(row);
    engine::Transform* icon = go ? go->transform().Find("Icon") : nullptr;
    return icon ? icon->gameObject().GetComponent<engine::RectTransform>()->ScreenRect() : engine::UiRect{};
  }
  /// The promotion's caption, which names the game: beside its icon, on the side the row reads from.
  void ExpectPromotionCaptionBesideItsIcon(bool rightToLeft) {
    engine::GameObject* promo = Any("PromotionButton");
    ASSERT_NE(promo, nullptr);
    auto* link = promo->GetComponent<Orvane::External::UIPromotionalLink>();
    ASSERT_TRUE(link && link->caption);
    EXPECT_NE(link->caption->text.find("Skyline Stacker"), std::string::npos);
    const engine::UiRect caption = link->caption->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::UiRect icon = IconRect("PromotionButton");
    if (rightToLeft)
      EXPECT_LE(caption.max.x, icon.min.x);
    else
      EXPECT_GE(caption.min.x, icon.max.x);
  }
  static float MidX(const engine::UiRect& r) { return (r.min.x + r.max.x) * 0.5f; }
};

TEST_F(MenuScreensTest, TheAchievementsLeaderboardButtonOpensTheLeaderboardWhileSignedIn) {
  Menu(1280, 720);
  Press("AchievementsButton");
  ASSERT_TRUE(Open("AchievementsWindow"));
  EXPECT_FALSE(Shown("AchievementsLeaderboardButton")) << "online play is off on a fresh install";
  Press("AchievementsWindowClose");

  CloudController::SetCloudEnabled(true);
  CloudController::controller()->AuthenticateUser();
  Press("AchievementsButton");
  ASSERT_TRUE(Open("AchievementsWindow"));
  ASSERT_TRUE(Shown("AchievementsLeaderboardButton"));
  Press("AchievementsLeaderboardButton");
  EXPECT_TRUE(Open("LeaderboardWindow"));
  EXPECT_FALSE(Open("AchievementsWindow")) << "the achievements make way, or they would cover the board";
  EXPECT_FALSE(Shown("AchievementsWindowClose"));

  // And back: the service's own achievements screen is the menu's window, filled.
  Press("LeaderboardCloseButton");
  CloudController::controller()->ShowNativeAchievements();
  Frames(60);
  EXPECT_TRUE(Open("AchievementsWindow"));
  ASSERT_TRUE(Orvane::Achievements::UIAchievement::instance);
  EXPECT_EQ(Orvane::Achievements::UIAchievement::instance->uiAchievementObjects.size(), 22u);
  CloudController::controller()->ShowNativeAchievements();  // already open: stays open
  Frames(60);
  EXPECT_TRUE(Open("AchievementsWindow"));
}

TEST_F(MenuScreensTest, InHebrewTheLinksColumnsChangeSidesAsTheirRowsDo) {
  // Wide: two columns, the store on the left in English. Upright: one column in the middle.
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Menu(w, h);
    Press("LinksButton");
    ASSERT_TRUE(Open("LinksWindow"));
    const float middle = MidX(ScreenRect("LinksWindow"));
    const bool twoColumns = w > h;
    const float store = MidX(ScreenRect("LinkStore")), community = MidX(ScreenRect("LinkCommunity"));
    if (twoColumns) {
      EXPECT_LT(store, middle);
      EXPECT_GT(community, middle);
    } else {
      EXPECT_NEAR(store, middle, 1.0f);
    }
    const float closeX = MidX(ScreenRect("LinksWindowClose"));
    ExpectPromotionCaptionBesideItsIcon(false);

    LocalisationController::controller->SetLocalisation(Language::Hebrew);
    Frames(2);
    EXPECT_NEAR(MidX(ScreenRect("LinkStore")), 2.0f * middle - store, 1.0f) << "the store's row changes sides";
    EXPECT_NEAR(MidX(ScreenRect("LinkCommunity")), 2.0f * middle - community, 1.0f);
    EXPECT_GT(MidX(IconRect("LinkStore")), MidX(ScreenRect("LinkStore"))) << "the row reads from the right";
    EXPECT_NEAR(MidX(ScreenRect("LinksWindowClose")), closeX, 1.0f) << "the close button stays with the other windows'";
    ExpectPromotionCaptionBesideItsIcon(true);

    LocalisationController::controller->SetLocalisation(Language::English);
    Frames(2);
    EXPECT_NEAR(MidX(ScreenRect("LinkStore")), store, 1.0f);
    EXPECT_LT(MidX(IconRect("LinkStore")), MidX(ScreenRect("LinkStore")));
    World().Clear(false);
  }
}

TEST_F(MenuScreensTest, EveryWindowHasTheSameOpaqueBacking) {
  Menu(1280, 720);
  struct Look {
    engine::Color color;
    engine::Image::Type type;
  };
  std::optional<Look> first;
  auto expectShared = [&](engine::GameObject* window, const std::string& name) {
    ASSERT_NE(window, nullptr) << name;
    const auto* backing = window->GetComponent<engine::Image>();
    ASSERT_NE(backing, nullptr) << name;
    // Anything less lets the captions and buttons behind show through as ghosts.
    EXPECT_EQ(backing->color.a, 1.0f) << name;
    if (!first) first = Look{backing->color, backing->type};
    EXPECT_EQ(backing->color, first->color) << name;
    EXPECT_EQ(backing->type, first->type) << name;
  };
  for (const char* name : {"SettingsWindow", "LeaderboardWindow", "AchievementsWindow", "StatisticsWindow", "LinksWindow",
                           "ReviewPrompt", "LanguagePanel"})
    expectShared(Any(name), name);

  // The play scene's customisation panels open over the city and its captions.
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("VezazIduv"));
  Frames(2);
  int panels = 0;
  for (const auto& o : World().Objects()) {
    const std::string& name = o ? o->name : std::string();
    if (!o || o->IsDestroying() || !o->GetComponent<UICustomizationBase>()) continue;
    ++panels;
    expectShared(o.get(), name);
  }
  EXPECT_GE(panels, 13) << "every customisable weapon has its panel";
}

TEST_F(MenuScreensTest, NoInterfaceObjectHasTwoChildrenOfTheSameName) {
  // A Find by name takes the first child of that name; a second would never be found.
  auto expectUniqueChildren = [this](const char* scene) {
    SCOPED_TRACE(scene);
    int checked = 0;
    for (const auto& o : World().Objects()) {
      if (!o || o->IsDestroying() || !o->GetComponent<engine::RectTransform>()) continue;
      ++checked;
      std::set<std::string> names;
      for (const engine::Transform* child : o->transform().Children())
        EXPECT_TRUE(names.insert(child->gameObject().name).second)
            << o->name << " has two children named " << child->gameObject().name;
    }
    EXPECT_GT(checked, 100);
  };
  Menu(1280, 720);
  expectUniqueChildren("Menu");
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("VezazIduv"));
  Frames(2);
  expectUniqueChildren("VezazIduv");
}

}  // namespace
