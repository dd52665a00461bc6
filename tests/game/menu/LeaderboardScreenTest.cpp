// The menu's leaderboard window on the desktop's service: reached from the menu in a wide and
// an upright window, "Unranked" and why until a score is posted, then the player's row; the
// online panel and the window take turns.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/framework/Achievements/UILeaderboard.h"
#include "game/framework/Achievements/UILeaderboardItem.h"
#include "game/framework/Cloud/LocalSocialPlatform.h"
#include "game/framework/Localisation/TextTable.h"
#include "game/framework/Tween/ScaleTween.h"
#include "game/framework/Tween/WindowTween.h"
#include "game/ui/UIFadeInBlackScreenController.h"
#include "tests/game/menu/MenuSceneFixture.h"

namespace {

using Orvane::Achievements::UILeaderboard;
using Orvane::Achievements::UILeaderboardItem;
using Orvane::Localisation::TextTable;

// Each test loads the menu over a new LocalSocialPlatform, presses buttons by name and reads the
// outcome back from the scene's texts, tweens and rows. Menu has to run first, because the helpers
// look up objects in the scene it loads. Press then runs enough frames for a window to come to
// rest before Open is asked about it.
class LeaderboardScreenTest : public MenuSceneTest {
 protected:
  // The screen hook is static and outlives the fixture, so it is cleared here or it would carry
  // over into the next test.
  void TearDown() override {
    MenuSceneTest::TearDown();
    Orvane::Cloud::LocalSocialPlatform::leaderboardScreen = nullptr;
  }
  // The platform goes in before the scene loads, so the menu's objects start up against it.
  void Menu(int width, int height) {
    CloudController::SetPlatform(std::make_shared<Orvane::Cloud::LocalSocialPlatform>());
    MenuSceneTest::Menu(width, height);
  }
  // A missing object or one without a Text gives "(none)", so the comparison fails readably
  // instead of dereferencing null.
  std::string TextOf(const std::string& name) {
    engine::GameObject* go = World().Find(name);
    return go && go->GetComponent<engine::Text>() ? go->GetComponent<engine::Text>()->text : "(none)";
  }
  // True only when the tween is both open and at rest. False can therefore mean closed, still
  // moving, or not there at all.
  bool Open(const std::string& name) {
    engine::GameObject* go = Any(name);
    auto* tween = go ? go->GetComponent<Orvane::Tween::Tween>() : nullptr;
    return tween && tween->CheckOpen() && tween->CheckIdle();
  }
  int Rows() {
    int n = 0;
    // A row being destroyed can still be listed among the children, so it is skipped along with
    // those switched off.
    for (engine::Transform* row : World().Find("LeaderboardAllTimeRows")->transform().Children())
      if (row->gameObject().ActiveSelf() && !row->gameObject().IsDestroying()) ++n;
    return n;
  }
};

TEST_F(LeaderboardScreenTest, UnrankedUntilAScoreThenThePlayerFirst) {
  Menu(1280, 720);
  Press("LeaderboardButton");
  ASSERT_TRUE(Open("LeaderboardWindow"));
  EXPECT_EQ(TextOf("LeaderboardRankAllTime"), "Personal Rank: - | Unranked");
  EXPECT_EQ(TextOf("LeaderboardRankDaily"), "Personal Rank: - | Unranked");
  EXPECT_EQ(TextOf("LeaderboardStatus"), TextTable::Get("LeaderboardOff")) << "online play is off on a fresh install";
  EXPECT_EQ(Rows(), 0);

  Press("OnlineButton");
  EXPECT_FALSE(Open("LeaderboardWindow")) << "one social panel at a time";
  ASSERT_TRUE(Open("OnlinePanel"));
  // This turns online play on and signs in; the rest of the test depends on it.
  Press("CloudButton");
  EXPECT_TRUE(CloudController::CloudEnabled());
  EXPECT_EQ(TextOf("OnlineStatusText"), "Signed in as " + engine::Device::UserName());
  Press("LeaderboardButton");
  ASSERT_TRUE(Open("LeaderboardWindow"));
  EXPECT_EQ(TextOf("LeaderboardRankAllTime"), "Personal Rank: - | Unranked") << "signed in, still no score";
  EXPECT_EQ(TextOf("LeaderboardStatus"), TextTable::Get("LeaderboardNoScore"));

  // One score of 3 on an otherwise empty board gives rank 1, hence "1 | 3" below.
  CloudController::controller()->AddToLeaderboard(Game::CitiesDestroyedLeaderboard, 3);
  Frames(2);
  EXPECT_EQ(TextOf("LeaderboardRankAllTime"), "Personal Rank: 1 | 3");
  ASSERT_EQ(Rows(), 1);
  // The live row is expected last; Rows() may have skipped children ahead of it.
  auto* item = World().Find("LeaderboardAllTimeRows")->transform().Children().back()->gameObject().GetComponent<UILeaderboardItem>();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->rankText->text, "1. " + engine::Device::UserName());
  EXPECT_EQ(item->scoreText->text, "3");
  ASSERT_TRUE(Any("LeaderboardStatus"));
  EXPECT_FALSE(Any("LeaderboardStatus")->ActiveSelf()) << "nothing to explain once there is a row";

  Press("LeaderboardCloseButton");
  Frames(20);
  EXPECT_FALSE(Open("LeaderboardWindow"));
  CloudController::controller()->ShowLeaderboard();  // the service's own screen is the window
  // Unlike Press, the direct call runs no frames, so the window needs these to grow.
  Frames(40);
  EXPECT_TRUE(Open("LeaderboardWindow"));
}

TEST_F(LeaderboardScreenTest, TheWindowFitsWideAndUprightScreens) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Menu(w, h);
    Press("LeaderboardButton");
    ASSERT_TRUE(Open("LeaderboardWindow"));
    // For 720 x 1280 this spans (0, 0) to (720, 1280); touching an edge still passes.
    const engine::UiRect screen{{0.0f, 0.0f}, {static_cast<float>(w), static_cast<float>(h)}};
    for (const char* name : {"LeaderboardWindow", "LeaderboardButton", "OnlineButton", "LeaderboardCloseButton"}) {
      const engine::UiRect r = World().Find(name)->GetComponent<engine::RectTransform>()->ScreenRect();
      EXPECT_GE(r.min.x, screen.min.x) << name;
      EXPECT_GE(r.min.y, screen.min.y) << name;
      EXPECT_LE(r.max.x, screen.max.x) << name;
      EXPECT_LE(r.max.y, screen.max.y) << name;
    }
    // Empties this shape's menu before the next one loads, so names are not looked up among old
    // objects.
    World().Clear(false);
  }
}

}  // namespace
