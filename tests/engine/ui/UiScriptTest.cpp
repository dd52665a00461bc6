/*
 * Runs a "press" script command against a live interface and checks that it clicks the active
 * object of that name once, releases the button again, and reports a name it cannot find.
 */
#include "engine/app/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiScriptCommands.h"
#include "tests/engine/ui/UiTestFixture.h"

using namespace engine;

namespace {

class UiScriptTest : public UiTest {
 protected:
  // Wraps the line as a script with one event at time 0 and returns the command's error text,
  // which is empty on success.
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
  // At a scale of 800 / 1920, the offset of 500 becomes about 208 pixels, so the tap has to land
  // near x = 608.
  Image& image = MakeImage("PlayButton", canvas, {300, 120}, {500, -300});
  int clicks = 0;
  image.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  MakeImage("PlayButton", canvas, {300, 120}).gameObject().SetActive(false);  // a hidden namesake

  EXPECT_EQ(Run("press PlayButton"), "");
  Frames(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_NE(Run("press Nowhere").find("no active interface object named 'Nowhere'"), std::string::npos);
}

}  // namespace
