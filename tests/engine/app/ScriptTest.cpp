/*
 * Takes timed input scripts from text to input state: the text is parsed into events, a player
 * carries out those that have come due, and the result is read back through Input. Each check
 * follows the same round: Advance queues the input for a time, Input::Writer::BeginFrame makes it
 * the current frame's state, and then the getters are read. Times go up within a test, because
 * each step builds on the buttons and fingers the earlier ones left down. A line that parses but
 * can't be carried out ends up in the player's error list.
 */
#include "engine/app/Script.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/platform/Device.h"
#include "tests/engine/EngineTestFixture.h"

using namespace engine;

namespace {

TEST(ScriptTest, ParsesSortsAndReportsBadLines) {
  std::string error;
  // The 2.0 line stands first in the text but has to come out last, after the two events at 1.50.
  auto s = Script::Parse("# demo\n2.0 quit\n\n1.50 tap 0.5 0.4\n1.50 key b down\n", error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->Events().size(), 3u);
  EXPECT_EQ(s->Events()[0].command, "tap");
  EXPECT_EQ(s->Events()[1].command, "key") << "ties keep file order";
  EXPECT_EQ(s->Events()[2].line, 2);

  struct Bad {
    const char* text;
    const char* fragment;
  } bad[] = {{"soon tap 1 1", "line 1"}, {"1.0\n", "command"}, {"1.0 tap\n-2 quit", "line 2"}};
  for (auto& b : bad) {
    // Cleared for each case, so a message left by the one before can't satisfy the search below.
    error.clear();
    EXPECT_FALSE(Script::Parse(b.text, error)) << b.text;
    EXPECT_NE(error.find(b.fragment), std::string::npos) << error;
  }
}

class ScriptPlayerTest : public EngineTest {};

TEST_F(ScriptPlayerTest, TapPressesForOneFrameAndDragMovesThePointer) {
  Device::SetScreenSize(1000, 500);
  std::string error;
  // The unknown command parses: command names are checked when the line is played, not by Parse.
  ScriptPlayer player(*Script::Parse("0.0 tap 0.5 0.4\n0.1 drag 0.0 0.0 1.0 0.0 0.1\n0.5 fly\n", error));
  player.Advance(0.0);
  Input::Writer::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Script positions are fractions of the screen: 0.5 of 1000 is 500, and 0.4 of 500 is 200.
  EXPECT_FLOAT_EQ(Input::MousePosition().x, 500.0f);
  EXPECT_FLOAT_EQ(Input::MousePosition().y, 200.0f);
  player.Advance(1.0 / 60);
  Input::Writer::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  player.Advance(0.1);
  Input::Writer::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Halfway through a drag that starts at 0.1 and lasts 0.1: (0.15 - 0.1) / 0.1 = 0.5 of the way
  // from x 0 to x 1000.
  player.Advance(0.15);
  Input::Writer::BeginFrame();
  EXPECT_NEAR(Input::MousePosition().x, 500.0f, 1.0f);
  EXPECT_TRUE(Input::GetMouseButton(0));
  player.Advance(0.2);
  Input::Writer::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FLOAT_EQ(Input::MousePosition().x, 1000.0f);
  player.Advance(0.5);
  ASSERT_EQ(player.Errors().size(), 1u);
  EXPECT_NE(player.Errors()[0].find("unknown command 'fly'"), std::string::npos);
}

// With a finger id the pointer lines are touches, as the window host makes them: each
// finger its own, the first one down also the mouse until it lifts.
TEST_F(ScriptPlayerTest, PointerLinesWithAFingerIdAreTouches) {
  Device::SetScreenSize(1000, 500);
  std::string error;
  ScriptPlayer player(*Script::Parse("0.0 down 0.1 0.5 0\n"
                                     "0.1 down 0.9 0.5 1\n"
                                     "0.2 move 0.2 0.5 0\n"
                                     "0.2 up 0.9 0.5 1\n"
                                     "0.3 tap 0.5 0.5 2\n"
                                     "0.4 up 0.2 0.5 0\n"
                                     "0.5 up 0.5 0.5 3\n"
                                     "0.5 down 0.5 0.5 10\n"
                                     "0.5 down 0.5 0.5 0.5\n",
                                     error));
  auto frame = [&](double t) {
    player.Advance(t);
    Input::Writer::BeginFrame();
  };
  // Searches by id, so the checks don't depend on the order of the touches. `out` is left as it
  // was when the finger isn't there.
  auto finger = [](int id, Touch& out) {
    for (int i = 0; i < Input::TouchCount(); ++i)
      if (Input::GetTouch(i).fingerId == id) {
        out = Input::GetTouch(i);
        return true;
      }
    return false;
  };
  Touch t;
  frame(0.0);
  ASSERT_TRUE(finger(0, t));
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the first finger is also the mouse";
  EXPECT_FLOAT_EQ(Input::MousePosition().x, 100.0f);
  frame(0.1);
  ASSERT_TRUE(finger(1, t));
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(Input::MousePosition().x, 100.0f) << "the second is not";
  frame(0.2);
  ASSERT_TRUE(finger(0, t));
  EXPECT_FLOAT_EQ(t.position.x, 200.0f);
  EXPECT_FLOAT_EQ(Input::MousePosition().x, 200.0f);
  // A lifted finger is still listed, as Ended, for the frame in which it lifts.
  ASSERT_TRUE(finger(1, t));
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButton(0));
  frame(0.3);
  EXPECT_TRUE(finger(2, t) && t.phase == TouchPhase::Began);
  frame(0.3 + 1.0 / 60);
  EXPECT_TRUE(finger(2, t) && t.phase == TouchPhase::Ended) << "a tap lifts the next frame";
  frame(0.4);
  EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "the first finger lifted";
  frame(0.5);
  // Finger 0's Ended frame has passed and the three lines at 0.5 were refused, so no touch is
  // left.
  EXPECT_EQ(Input::TouchCount(), 0);
  // The errors keep the order of the script lines: lifting a finger that isn't down, then id 10,
  // then an id that isn't a whole number.
  ASSERT_EQ(player.Errors().size(), 3u);
  EXPECT_NE(player.Errors()[0].find("finger 3 is not down"), std::string::npos) << player.Errors()[0];
  EXPECT_NE(player.Errors()[1].find("FINGER"), std::string::npos) << player.Errors()[1];
  EXPECT_NE(player.Errors()[2].find("does not take '0.5'"), std::string::npos) << player.Errors()[2];
  EXPECT_FALSE(Input::GetMouseButton(0)) << "a refused line presses nothing";
}

}  // namespace
