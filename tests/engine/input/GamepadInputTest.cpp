// Game controllers through Input's writer: axes clamp to their ranges, buttons go down,
// hold and come up like keys, and a pad that goes away leaves nothing held.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/app/InputRecorder.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/input/Input.h"
#include "tests/engine/EngineTestFixture.h"

using namespace engine;

namespace {

// Input state is static and outlives a test, so it is reset on both sides: after the base fixture
// is up and before it goes down. A button held by one test can't show up in the next.
class GamepadInputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::Writer::Reset();
  }
  void TearDown() override {
    Input::Writer::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(GamepadInputTest, AxesKeepToTheirRanges) {
  // Sticks run from -1 to 1, so 3 reads 1 and -7 reads -1. Triggers run from 0 to 1, so -0.4 reads
  // 0.
  struct Case {
    GamepadAxis axis;
    float written, read;
  } cases[] = {
      {GamepadAxis::LeftX, 0.25f, 0.25f},
      {GamepadAxis::LeftY, -0.5f, -0.5f},
      {GamepadAxis::RightX, 3.0f, 1.0f},
      {GamepadAxis::RightY, -7.0f, -1.0f},
      {GamepadAxis::LeftTrigger, -0.4f, 0.0f},
      {GamepadAxis::RightTrigger, 0.75f, 0.75f},
      {GamepadAxis::LeftX, std::numeric_limits<float>::quiet_NaN(), 0.0f},
  };
  // One pad is present for all the cases, so a 0 read below comes from the value written and not
  // from a missing pad.
  Input::Writer::GamepadCount(1);
  // The cases run in order on one pad. LeftX still holds 0.25 when the NaN is written, so reading
  // 0 shows that NaN replaces the old value and is not just ignored.
  for (const Case& c : cases) {
    Input::Writer::GamepadAxisMoved(c.axis, c.written);
    Input::Writer::BeginFrame();
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(c.axis), c.read) << static_cast<int>(c.axis) << " " << c.written;
  }
  EXPECT_TRUE(Input::GamepadConnected());
  // Count is the end marker of the enum, not an axis, yet asking for it has to be harmless.
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::Count), 0.0f) << "no such axis reads 0";
}

TEST_F(GamepadInputTest, ButtonsGoDownHoldAndComeUpLikeKeys) {
  Input::Writer::GamepadCount(1);
  Input::Writer::GamepadButtonEvent(GamepadButton::A, true);
  Input::Writer::BeginFrame();
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::A));
  EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::A));
  EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::B));

  Input::Writer::GamepadButtonEvent(GamepadButton::A, true);  // a repeat is no new press
  Input::Writer::BeginFrame();
  // Down marks the change and holds for one frame; the plain getter gives the state and stays true
  // while the button is held.
  EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::A));
  EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::A));

  Input::Writer::GamepadButtonEvent(GamepadButton::A, false);
  Input::Writer::BeginFrame();
  EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::A));
  EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A));
  // A frame with no events ends the Up mark, just as the repeat frame ended the Down mark.
  Input::Writer::BeginFrame();
  EXPECT_FALSE(Input::GetGamepadButtonUp(GamepadButton::A));

  // Pressed and released within one frame: both hold for that frame.
  Input::Writer::GamepadButtonEvent(GamepadButton::X, true);
  // The release must not cancel the press queued before it, or a quick press between two frames
  // would be lost.
  Input::Writer::GamepadButtonEvent(GamepadButton::X, false);
  Input::Writer::BeginFrame();
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::X));
  EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::X));
}

TEST_F(GamepadInputTest, ThePadLeavingReleasesItsStickAndButtons) {
  // Axis and button calls carry no pad number: the pads share one state, and the count alone tells
  // when the last one has gone.
  Input::Writer::GamepadCount(2);
  Input::Writer::GamepadAxisMoved(GamepadAxis::LeftX, 0.9f);
  Input::Writer::GamepadButtonEvent(GamepadButton::B, true);
  Input::Writer::BeginFrame();
  Input::Writer::GamepadCount(1);  // one of two gone: the other still holds them
  Input::Writer::BeginFrame();
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 0.9f);
  EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::B));

  // With no pad left nothing could send the releases, so the drop to 0 has to clear the axis and
  // let go of B itself.
  Input::Writer::GamepadCount(0);
  Input::Writer::BeginFrame();
  EXPECT_FALSE(Input::GamepadConnected());
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 0.0f);
  EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::B));
  EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::B)) << "the held button came up";
}

TEST_F(GamepadInputTest, NamesReadBackAndScriptsDriveThePad) {
  // The index is both the enum value and the place in the table, so the names must follow
  // GamepadButton's order, one for each value before Count. A new button needs its name added here
  // at the same place.
  for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i) {
    GamepadButton b{};
    const char* names[] = {"a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
                           "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
    ASSERT_TRUE(Input::GamepadButtonNamed(names[i], b)) << names[i];
    EXPECT_EQ(static_cast<int>(b), i);
  }
  GamepadAxis axis{};
  EXPECT_TRUE(Input::GamepadAxisNamed("lefty", axis));
  EXPECT_EQ(axis, GamepadAxis::LeftY);
  // Axis and button names are looked up apart: "a" is a button, so it is no axis.
  EXPECT_FALSE(Input::GamepadAxisNamed("a", axis));

  std::string error;
  // The first four lines are good and the three at 0.3 are bad, each in its own way: a value that
  // is no number, an unknown control, and an unknown action.
  ScriptPlayer player(*Script::Parse(
      "0.0 gamepad leftx -0.6\n0.0 gamepad a tap\n0.1 gamepad b down\n0.2 gamepad b up\n"
      "0.3 gamepad leftx far\n0.3 gamepad z tap\n0.3 gamepad a press\n",
      error));
  player.Advance(0.0);
  Input::Writer::BeginFrame();
  // The test sets no pad count itself; playing gamepad lines is enough for a pad to be connected.
  EXPECT_TRUE(Input::GamepadConnected());
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), -0.6f);
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::A));
  // The tap's release comes with the next Advance, so it falls in the same frame as the press of b
  // at 0.1.
  player.Advance(0.1);
  Input::Writer::BeginFrame();
  EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::A)) << "a tap lasts one frame";
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::B));
  player.Advance(0.2);
  Input::Writer::BeginFrame();
  EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::B));
  // Advance itself records the errors, so they can be read without another BeginFrame.
  player.Advance(0.3);
  ASSERT_EQ(player.Errors().size(), 3u);
  EXPECT_NE(player.Errors()[0].find("needs a number"), std::string::npos) << player.Errors()[0];
  EXPECT_NE(player.Errors()[1].find("no gamepad axis or button"), std::string::npos) << player.Errors()[1];
  EXPECT_NE(player.Errors()[2].find("down, up or tap"), std::string::npos) << player.Errors()[2];
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), -0.6f) << "a bad line changes nothing";
}

// A session with a pad is recorded as gamepad lines that play back to the same input: a
// frame's last axis value, a press released next frame as a tap, a held press as down and up.
TEST_F(GamepadInputTest, ARecordingWritesThePadAsScriptLinesThatPlayBack) {
  InputRecorder recorder;
  recorder.Start({});
  // The time is set before BeginFrame, so the recorder already has this frame's time when the
  // queued input is taken in. Input written between two calls belongs to the later one.
  auto frame = [&](double t) {
    recorder.SetTime(t);
    Input::Writer::BeginFrame();
  };
  frame(0.0);
  Input::Writer::GamepadAxisMoved(GamepadAxis::LeftX, 0.25f);
  Input::Writer::GamepadAxisMoved(GamepadAxis::LeftX, -0.6f);  // the same frame: this one counts
  Input::Writer::GamepadButtonEvent(GamepadButton::A, true);
  frame(0.5);
  // A is let go one frame after its press, which makes a tap. B stays down through the empty frame
  // at 1.5, so its press and release need a line each.
  Input::Writer::GamepadButtonEvent(GamepadButton::A, false);
  Input::Writer::GamepadButtonEvent(GamepadButton::B, true);
  frame(1.0);
  frame(1.5);
  Input::Writer::GamepadButtonEvent(GamepadButton::B, false);
  Input::Writer::GamepadAxisMoved(GamepadAxis::LeftX, 0.0f);
  frame(2.0);
  const std::string text = recorder.Text();
  std::string error;
  ASSERT_TRUE(recorder.Finish((testing::TempDir() + "pad-recording.txt"), 2.0, error)) << error;
  auto script = Script::Parse(text, error);
  ASSERT_TRUE(script) << error << "\n" << text;
  std::vector<std::string> lines;
  // Joins each event back into "command arg arg" and leaves the time out, so the checks below are
  // about content and order.
  for (const ScriptEvent& e : script->Events()) {
    std::string line = e.command;
    for (const std::string& a : e.args) line += " " + a;
    lines.push_back(line);
  }
  // Seven writes give five lines: the two axis values of the first frame become one, and so do A's
  // press and release.
  ASSERT_EQ(lines.size(), 5u) << text;
  // Just the start is compared, because the text may carry more digits than -0.6 to bring the
  // float back exactly. The playback below checks the value itself.
  EXPECT_EQ(lines[0].rfind("gamepad leftx -0.6", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "gamepad a tap");
  EXPECT_EQ(lines[2], "gamepad b down");
  EXPECT_EQ(lines[3], "gamepad b up");
  EXPECT_EQ(lines[4], "gamepad leftx 0");

  // Played back, the recorded value comes back to the bit.
  Input::Writer::Reset();
  ScriptPlayer player(std::move(*script));
  player.Advance(0.5);  // queued after the first frame's sampling: the next frame's
  Input::Writer::BeginFrame();
  EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), -0.6f);
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::A));
  EXPECT_TRUE(player.Errors().empty());
}

}  // namespace
