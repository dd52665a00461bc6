/*
 * Checks that script text becomes a list of timed events and that a player turns those events into
 * pointer input. Parsing sorts by time and refuses malformed text with a message, while an unknown
 * command is found only when the player reaches it. Time is handed to the player as seconds since
 * the start, and input is read after the following BeginFrame.
 */
#include "engine/app/Script.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/platform/Device.h"
#include "tests/engine/EngineTestFixture.h"

using namespace engine;

namespace {

TEST(ScriptTest, ParsesSortsAndReportsBadLines) {
  std::string error;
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
    error.clear();
    EXPECT_FALSE(Script::Parse(b.text, error)) << b.text;
    EXPECT_NE(error.find(b.fragment), std::string::npos) << error;
  }
}

class ScriptPlayerTest : public EngineTest {};

TEST_F(ScriptPlayerTest, TapPressesForOneFrameAndDragMovesThePointer) {
  // Script positions are fractions of the screen: 0.5 and 0.4 of 1000 by 500 give the point 500,
  // 200.
  Device::SetScreenSize(1000, 500);
  std::string error;
  ScriptPlayer player(*Script::Parse("0.0 tap 0.5 0.4\n0.1 drag 0.0 0.0 1.0 0.0 0.1\n0.5 fly\n", error));
  player.Advance(0.0);
  Input::Writer::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::MousePosition().x, 500.0f);
  EXPECT_FLOAT_EQ(Input::MousePosition().y, 200.0f);
  player.Advance(1.0 / 60);
  Input::Writer::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  player.Advance(0.1);
  Input::Writer::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The drag runs from 0.1 s for 0.1 s, so at 0.15 s it is halfway: x is 500 with the button still
  // held.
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

}  // namespace
