// The play HUD on the screen shapes players use: every control a tap can reach lies
// wholly on screen and no two overlap, with each weapon panel open, with the steering
// window and the detonator up, and after a resize while playing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiModule.h"
#include "game/core/CameraZoom.h"
#include "game/core/OneTimeSetup.h"
#include "game/ui/HudLayout.h"
#include "game/ui/Joystick.h"
#include "game/ui/Menu.h"
#include "game/framework/Tween/ScaleTween.h"
#include "game/framework/Tween/WindowTween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/UIFadeInBlackScreenController.h"
#include "game/weapons/explosives/C4.h"
#include "game/weapons/explosives/C4Manager.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

struct Shape {
  int width, height;
};
// Both 16:9 sizes, then 4:3, an upright 9:16 phone and an ultrawide screen. The tests load or
// build the HUD afresh for each of them.
constexpr Shape Shapes[] = {{1280, 720}, {1920, 1080}, {1440, 1080}, {720, 1280}, {2560, 1080}};

class HudLayoutTest : public SpineTest {
 protected:
  // The seed override and the device size are static state that outlives the scene, so they are
  // put back here. Otherwise the last shape tried, such as 2560x1080, would leak into the next
  // test.
  void TearDown() override {
    SpineTest::TearDown();
    OneTimeSetup::SetSeedOverride(std::nullopt);
    engine::Device::SetScreenSize(1920, 1080);
  }
  // Device and Canvas each keep a screen size of their own. Both must change together, or the game
  // code and the UI would work from different shapes.
  void Resize(const Shape& s) {
    engine::Device::SetScreenSize(s.width, s.height);
    engine::Canvas::SetScreenSize(s.width, s.height);
  }
  // Sizing comes before the load so that the scene is built for this shape, and the fixed seed
  // makes each run build from the same random choices. The ASSERT returns only from this helper,
  // so a caller that goes on to use the scene has to check HasFatalFailure itself.
  void Play(const Shape& s) {
    Resize(s);
    RegisterContent();
    OneTimeSetup::SetSeedOverride(1u);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("VezazIduv"));
    // Waits until the black screen has faded out. The limit of 1200 frames ends the loop if the
    // fade never finishes.
    for (int i = 0; i < 1200 && UIFadeInBlackScreenController::instance() &&
                    UIFadeInBlackScreenController::instance()->Opacity() > 0.0f;
         ++i)
      Frames(1);
    Frames(2);
  }
  void Tap(const std::string& name) {
    ASSERT_EQ(engine::UiModule::Press(name), "");
    Frames(30);  // the panels finish sliding
  }

  struct Control {
    std::string name;
    engine::UiRect rect;
    const engine::GameObject* object;
  };
  /// Every control a tap can reach now: switched on, drawn at a size, and on screen at
  /// least in part (closed panels wait wholly below the bottom edge).
  static std::vector<Control> Reachable(const Shape& s) {
    std::vector<Control> out;
    const engine::UiRect screen{{0.0f, 0.0f}, {static_cast<float>(s.width), static_cast<float>(s.height)}};
    auto add = [&](engine::Behaviour& c) {
      if (!c.IsActiveAndEnabled()) return;
      auto* rect = c.gameObject().GetComponent<engine::RectTransform>();
      if (!rect) return;
      const engine::UiRect r = rect->ScreenRect();
      if (r.Width() < 1.0f || r.Height() < 1.0f) return;
      if (screen.Intersect(r).Width() <= 0.0f || screen.Intersect(r).Height() <= 0.0f) return;
      for (const Control& seen : out)
        if (seen.object == &c.gameObject()) return;  // a held button is a Button and an EventTrigger
      out.push_back({c.gameObject().name, r, &c.gameObject()});
    };
    for (auto* c : engine::SceneManager::Active().FindObjectsOfType<engine::Selectable>()) add(*c);
    for (auto* c : engine::SceneManager::Active().FindObjectsOfType<engine::EventTrigger>()) add(*c);
    return out;
  }
  static void ExpectUsable(const Shape& s, const std::string& state) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " " + state);
    const auto controls = Reachable(s);
    EXPECT_GE(controls.size(), 10u);
    for (const Control& c : controls) {
      EXPECT_TRUE(c.rect.min.x >= -0.5f && c.rect.min.y >= -0.5f && c.rect.max.x <= s.width + 0.5f &&
                  c.rect.max.y <= s.height + 0.5f)
          << c.name << " runs off screen";
    }
    for (size_t a = 0; a < controls.size(); ++a)
      for (size_t b = a + 1; b < controls.size(); ++b) {
        const engine::UiRect both = controls[a].rect.Intersect(controls[b].rect);
        EXPECT_FALSE(both.Width() > 0.5f && both.Height() > 0.5f) << controls[a].name << " overlaps " << controls[b].name;
      }
  }
  /// The steering window covers no control but its own buttons (nor the stick) and, resting
  /// on the bar, stays out of the middle third of the view both ways, where the craft fly.
  static void ExpectSteeringWindowClear(const Shape& s, const std::string& state, bool resting) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " " + state);
    engine::GameObject* window = engine::SceneManager::Active().Find("SteeringWindow");
    ASSERT_NE(window, nullptr);
    const engine::UiRect mine = window->GetComponent<engine::RectTransform>()->ScreenRect();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const engine::UiRect middle{{w / 3.0f, h / 3.0f}, {w * 2.0f / 3.0f, h * 2.0f / 3.0f}};
    const engine::UiRect inMiddle = mine.Intersect(middle);
    EXPECT_FALSE(resting && inMiddle.Width() > 0.5f && inMiddle.Height() > 0.5f) << "the steering window stands in the middle of the view";
    EXPECT_TRUE(mine.min.x >= -0.5f && mine.min.y >= -0.5f && mine.max.x <= w + 0.5f && mine.max.y <= h + 0.5f)
        << "the steering window runs off screen";
    for (const Control& c : Reachable(s)) {
      if (c.object->transform().IsChildOf(window->transform())) continue;
      const engine::UiRect both = mine.Intersect(c.rect);
      EXPECT_FALSE(both.Width() > 0.5f && both.Height() > 0.5f) << "the steering window covers " << c.name;
    }
    if (const Joystick* stick = engine::SceneManager::Active().FindObjectOfType<Joystick>(); stick && stick->_base) {
      const engine::UiRect both = mine.Intersect(stick->_base->ScreenRect());
      EXPECT_FALSE(both.Width() > 0.5f && both.Height() > 0.5f) << "the steering window covers the stick";
    }
  }
  static bool Shows(const Shape& s, const std::string& name) {
    for (const Control& c : Reachable(s))
      if (c.name == name) return true;
    return false;
  }
};

TEST_F(HudLayoutTest, EveryScreenShapeShowsEveryControlOnceWithoutOverlap) {
  for (const Shape& s : Shapes) {
    Play(s);
    if (HasFatalFailure()) return;
    ExpectUsable(s, "closed");
    for (const char* name : {"Weather0", "Weather2", "Background2", "SoundButton", "ExplosivesButton", "CitiesButton",
                             "MenuButton", "RestartButton", "CarDamageToggle"})
      EXPECT_TRUE(Shows(s, name)) << name << " at " << s.width << "x" << s.height;

    Tap("ExplosivesButton");
    ExpectUsable(s, "explosives open");
    EXPECT_TRUE(Shows(s, "ClusterBomb"));
    Tap("CitiesButton");
    ExpectUsable(s, "cities open");
    EXPECT_TRUE(Shows(s, "CityHarbour")) << "the last city";
    EXPECT_FALSE(Shows(s, "ClusterBomb")) << "one panel at a time";

    // The steering window and the detonator come up over the play view.
    Tap("CitiesButton");
    auto& charge = engine::SceneManager::Active().CreateObject("Charge").AddComponent<C4>();
    C4Manager::AddC4(charge);
    Menu::instance->OnButtonSelectWindow(2);
    Frames(20);
    ExpectUsable(s, "steering");
    ExpectSteeringWindowClear(s, "steering", true);
    EXPECT_TRUE(Shows(s, "C4Button"));
    EXPECT_TRUE(Shows(s, "BButton"));
    EXPECT_TRUE(Shows(s, "RemoveButton"));
    // The window stands in the corner of the weather and background buttons, which give way.
    for (const char* name : {"Weather0", "Background2", "SoundButton"}) EXPECT_FALSE(Shows(s, name)) << name << " while steering";
    // The stick shows with the steering window, on screen, clear of the bar and of an open
    // weapon panel (it rides on top of it).
    Tap("ExplosivesButton");
    // Riding on the panel it may pass under the detonator, which is drawn over it and keeps its presses.
    const Joystick* stick = engine::SceneManager::Active().FindObjectOfType<Joystick>();
    ASSERT_TRUE(stick && stick->_base && stick->_base->gameObject().ActiveInHierarchy());
    const engine::UiRect ring = stick->_base->ScreenRect();
    EXPECT_TRUE(ring.min.x >= -0.5f && ring.min.y >= -0.5f && ring.max.x <= s.width + 0.5f && ring.max.y <= s.height + 0.5f)
        << "the stick runs off screen at " << s.width << "x" << s.height;
    for (const char* name : {"ExplosivesButton", "Bomb", "ClusterBomb", "CitiesButton"})
      for (const Control& c : Reachable(s))
        if (c.name == name) {
          const engine::UiRect both = ring.Intersect(c.rect);
          EXPECT_FALSE(both.Width() > 0.5f && both.Height() > 0.5f) << "the stick covers " << name << " at " << s.width
                                                                    << "x" << s.height;
        }
    // On top of the open panel it may climb into the middle of an upright view.
    ExpectSteeringWindowClear(s, "steering, explosives open", s.width > s.height);
    Tap("ExplosivesButton");
    // Closed, the window gives the corner back.
    Menu::instance->OnButtonSelectWindow(2);
    Frames(20);
    EXPECT_FALSE(Shows(s, "AButton"));
    for (const char* name : {"Weather0", "Background2", "SoundButton"}) EXPECT_TRUE(Shows(s, name)) << name << " after steering";
  }
}

// The scene is loaded once and only the size changes afterwards, so the camera and the open panel
// have to adapt in place.
TEST_F(HudLayoutTest, TurningTheScreenWhilePlayingReframesAtOnce) {
  Play({1920, 1080});
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 10.0f);
  Tap("ExplosivesButton");

  Resize({720, 1280});
  Frames(2);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 13.0f) << "the upright view, without a restart";
  ExpectUsable({720, 1280}, "turned upright, explosives open");
  EXPECT_TRUE(Shows({720, 1280}, "ClusterBomb"));
}

}  // namespace

namespace {

/// The layout alone, with as many categories and weapons as the finished game will have:
/// the bar wraps, the panels grow rows, and still nothing overlaps or leaves the screen.
class HudLayoutGrowthTest : public SpineTest {
 protected:
  // Sets a size and nothing else. Where the box ends up is left to its default anchors or to
  // HudLayout.
  engine::RectTransform& Box(engine::Transform& parent, const std::string& name, engine::Vec2 size) {
    auto& go = engine::SceneManager::Active().CreateObject(name, &parent);
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.sizeDelta = size;
    return rect;
  }
};

TEST_F(HudLayoutGrowthTest, EightCategoriesOfFourteenWeaponsStillFit) {
  for (const Shape& s : Shapes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    // The previous shape's canvas goes first, because the same object names are created again on
    // each pass.
    engine::SceneManager::Active().Clear(false);
    engine::Canvas::SetScreenSize(s.width, s.height);
    auto& canvasObject = engine::SceneManager::Active().CreateObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;
    engine::RectTransform& root = Box(canvasObject.transform(), "Root", {0.0f, 0.0f});
    // Anchors at opposite corners together with a zero size delta stretch the root over the whole
    // canvas.
    root.anchorMin = {0.0f, 0.0f};
    root.anchorMax = {1.0f, 1.0f};
    auto& layout = root.gameObject().AddComponent<HudLayout>();
    // Rectangles that stay visible whichever panel is open: the category buttons and the corner
    // cluster.
    std::vector<engine::RectTransform*> fixed;
    std::vector<Orvane::Tween::WindowTween*> slides;
    for (int c = 0; c < 8; ++c) {
      // Even buttons are 300 wide and odd ones 250, which makes 2200 units side by side before any
      // gaps. The uneven widths also keep the wrapping from relying on equal columns.
      engine::RectTransform& button = Box(root.transform(), "Category" + std::to_string(c), {c % 2 ? 250.0f : 300.0f, 90.0f});
      layout._categoryButtons.emplace_back(&button);
      fixed.push_back(&button);
      // This reference is good only within the current pass, as the next emplace_back may move the
      // vector's elements.
      HudLayout::Panel& panel = layout._panels.emplace_back();
      // The starting size of 10 by 10 is far too small for 14 cells of 150, so the layout has to
      // work out the real one.
      panel.rect = &Box(root.transform(), "Panel" + std::to_string(c), {10.0f, 10.0f});
      panel.cell = {150.0f, 150.0f};
      for (int w = 0; w < 14; ++w)
        panel.buttons.emplace_back(&Box(panel.rect->transform(), "Weapon" + std::to_string(w), {150.0f, 150.0f}));
      panel.rect->gameObject().AddComponent<Orvane::Tween::ScaleTween>().objectsToTween = panel.buttons;
      slides.push_back(&panel.rect->gameObject().AddComponent<Orvane::Tween::WindowTween>());
      panel.tween = slides.back();
    }
    engine::RectTransform& cluster = Box(root.transform(), "Cluster", {485.0f, 235.0f});
    layout._cornerCluster = &cluster;
    fixed.push_back(&cluster);
    Frames(1);

    const engine::UiRect screen{{0.0f, 0.0f}, {static_cast<float>(s.width), static_cast<float>(s.height)}};
    // Passing false opens a panel and true closes it. Each one is closed again before the next
    // opens, so that two are never up together.
    for (size_t p = 0; p < slides.size(); ++p) {
      // This panel open, alone.
      slides[p]->TriggerTransition(false);
      Frames(30);
      // Eight category buttons, the cluster and this panel's 14 weapons make 23 rectangles, or 253
      // pairs to compare.
      std::vector<engine::RectTransform*> shown = fixed;
      for (const auto& b : layout._panels[p].buttons) shown.push_back(b.Get());
      for (size_t a = 0; a < shown.size(); ++a) {
        const engine::UiRect r = shown[a]->ScreenRect();
        EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= screen.max.x + 0.5f && r.max.y <= screen.max.y + 0.5f)
            << shown[a]->gameObject().name << " of panel " << p << " runs off screen";
        for (size_t b = a + 1; b < shown.size(); ++b) {
          const engine::UiRect both = r.Intersect(shown[b]->ScreenRect());
          EXPECT_FALSE(both.Width() > 0.5f && both.Height() > 0.5f)
              << shown[a]->gameObject().name << " overlaps " << shown[b]->gameObject().name << " with panel " << p;
        }
      }
      slides[p]->TriggerTransition(true);
      Frames(30);
    }
  }
}

}  // namespace
