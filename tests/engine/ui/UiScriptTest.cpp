/*
 * Checks the script command that presses an interface object by name. A press is accepted at once
 * if an active object of that name exists, then carried out over later frames as pointer input
 * when its target can take it. Waiting presses form a queue shared through static calls, so the
 * tests run frames before they look at the clicks, and each test empties the queue when it ends.
 */
#include "engine/app/Script.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiScriptCommands.h"
#include "tests/engine/ui/UiTestFixture.h"

using namespace engine;

namespace {

class UiScriptTest : public UiTest {
 protected:
  void TearDown() override {
    // Waiting presses and late results are reached through static calls, not through the fixture,
    // so what one test leaves there could turn up in the next.
    UiModule::ClearPendingPresses();
    ScriptCommands::TakeLate();
    UiTest::TearDown();
  }
  // Runs one command as a script line at time 0 and returns its error text. An empty string means
  // the command was accepted, not that the press has already happened.
  std::string Run(const std::string& line) {
    std::string error;
    auto script = Script::Parse("0 " + line + "\n", error);
    EXPECT_TRUE(script) << error;
    return ScriptCommands::Run(script->Events().at(0));
  }
};

TEST_F(UiScriptTest, PressTapsTheNamedObjectOnce) {
  RegisterUiScriptCommands();
  Canvas& canvas = MakeCanvas(0, true);
  Image& image = MakeImage("PlayButton", canvas, {300, 120}, {500, -300});
  int clicks = 0;
  image.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  // Were the lookup to settle on this one, the count would stay at 0, since only the active object
  // has the listener.
  MakeImage("PlayButton", canvas, {300, 120}).gameObject().SetActive(false);  // a hidden namesake

  EXPECT_EQ(Run("press PlayButton"), "");
  Frames(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_NE(Run("press Nowhere").find("no active interface object named 'Nowhere'"), std::string::npos);
}

TEST_F(UiScriptTest, APressWaitsForAButtonPoppingInAndLandsOnItOnceItHasComeToRest) {
  RegisterUiScriptCommands();
  Canvas& canvas = MakeCanvas();
  // A panel whose row grows from its top-left corner, as a window's contents pop in: the
  // plus button's centre moves while the row grows.
  Image& backing = MakeImage("Panel", canvas, {600, 400});
  int missed = 0, clicks = 0;
  backing.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++missed; });
  RectTransform& row = MakeRect("Row", backing, {500, 100}, {-250, 150});
  // With the pivot at the top-left, scaling moves the plus button. Its centre is 250 + 150 = 400
  // right of the pivot at full scale but only 200 at scale 0.5, so a press aimed too early would
  // hit the panel.
  row.pivot = {0.0f, 1.0f};
  Image& plus = MakeImage("Plus", row, {100, 100}, {150, -50});
  plus.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  row.transform().SetLocalScale(Vec3{0.0f});
  Frames(1);

  EXPECT_EQ(Run("press Plus"), "") << "the button exists, though nothing of it can be hit yet";
  for (float scale : {0.25f, 0.5f, 0.8f, 1.05f, 1.0f}) {
    row.transform().SetLocalScale(Vec3{scale});
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "no press while it grows, at scale " << scale;
  }
  Frames(4);
  EXPECT_EQ(clicks, 1) << "pressed once it stood still";
  EXPECT_EQ(missed, 0) << "never on the panel behind it";
  EXPECT_EQ(UiModule::PendingPresses(), 0u);
}

TEST_F(UiScriptTest, PressesWaitForTheirButtonsToTakeThemAndLandInOrder) {
  RegisterUiScriptCommands();
  Canvas& canvas = MakeCanvas();
  std::string order;
  Image& first = MakeImage("First", canvas, {100, 100}, {-200, 0});
  Button& firstButton = first.gameObject().AddComponent<Button>();
  firstButton.onClick.AddListener([&] { order += "1"; });
  firstButton.interactable = false;
  Image& second = MakeImage("Second", canvas, {100, 100}, {200, 0});
  second.gameObject().AddComponent<Button>().onClick.AddListener([&] { order += "2"; });

  EXPECT_EQ(Run("press First"), "");
  EXPECT_EQ(Run("press Second"), "");
  Frames(10);
  EXPECT_EQ(order, "") << "the second waits behind the first, which cannot be pressed yet";
  firstButton.interactable = true;
  Frames(10);
  EXPECT_EQ(order, "12");
}

TEST_F(UiScriptTest, APressThatNeverReachesItsButtonIsGivenUpAndCountsAsTheScriptsFailure) {
  RegisterUiScriptCommands();
  Canvas& canvas = MakeCanvas();
  int clicks = 0;
  MakeImage("Hidden", canvas, {100, 100}).gameObject().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  MakeImage("Cover", canvas, {300, 300});  // drawn over it, for good
  std::string error;
  auto script = Script::Parse("0 press Hidden\n", error);
  ASSERT_TRUE(script) << error;
  ScriptPlayer player(*script);
  player.Advance(0.0);
  EXPECT_TRUE(player.Errors().empty()) << "waiting, not failed";
  // The wait is converted to frames at 60 a second, with ten to spare. The player is not advanced
  // again, so the failure has to reach its error list from the frames alone.
  Frames(static_cast<int>(UiModule::PressWaitSeconds * 60.0f) + 10);
  ASSERT_EQ(player.Errors().size(), 1u);
  EXPECT_NE(player.Errors()[0].find("script line 1: press: 'Hidden' could not be pressed"), std::string::npos)
      << player.Errors()[0];
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
