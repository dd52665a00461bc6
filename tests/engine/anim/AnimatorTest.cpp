/*
 * Checks the animator by building small controllers in code, attaching them to an object in the
 * test world and advancing time. Some tests run whole frames, so that transitions and events
 * happen as in play, while the curve test ticks the animator directly to land on exact times.
 * Parameters drive the state changes, clips write values into the object and its children, and
 * clip events arrive at behaviours on the animator's own object, where the receivers record them
 * for comparison.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationProperties.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/EngineTestFixture.h"

using namespace engine;

namespace {

/// Counts the named operations it is asked to run.
class Receiver : public Behaviour {
 public:
  std::vector<std::string> calls;
  bool OnMessage(std::string_view name) override {
    calls.emplace_back(name);
    return true;
  }
};

// The length is set by hand because these clips often hold no curves at all, yet exit times and
// event times are measured against it.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop = false) {
  auto clip = std::make_shared<AnimationClip>(name, loop);
  clip->length = length;
  return clip;
}

class AnimatorTest : public EngineTest {
 protected:
  // The receiver sits on the same object as the animator, since clip events are delivered there.
  // Each call points the member at the newest receiver, so a test that builds several animators
  // reads the calls of the last one.
  Animator& MakeAnimator(std::shared_ptr<AnimatorController> controller) {
    GameObject& go = World().CreateObject("Creature");
    receiver = &go.AddComponent<Receiver>();
    Animator& a = go.AddComponent<Animator>();
    a.controller = std::move(controller);
    return a;
  }
  Receiver* receiver = nullptr;
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndAreUsedUp) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Attack", AnimatorParameterType::Trigger)
      .AddParameter("Walking", AnimatorParameterType::Bool)
      .AddState("Idle", Clip("idle", 1.0f, true))
      .AddState("Attack", Clip("attack", 0.5f))
      .AddState("Walk", Clip("walk", 1.0f, true));
  c->AddTransition("Idle", "Attack").If("Attack");
  // Exit time counts in clip lengths, so 1.0 means after one full pass, here 0.5 s, with no
  // parameter involved.
  c->AddTransition("Attack", "Idle").ExitTime(1.0f);
  c->AddTransition("Idle", "Walk").If("Walking");
  c->AddTransition("Walk", "Idle").IfNot("Walking");
  Animator& a = MakeAnimator(c);

  Frames(3);
  EXPECT_EQ(a.GetCurrentStateName(), "Idle");
  a.SetTrigger("Attack");
  Frames(1);
  EXPECT_EQ(a.GetCurrentStateName(), "Attack");
  EXPECT_FALSE(a.GetBool("Attack"));  // used up by the transition
  Frames(20);                        // 0.33 s: not yet at the end of the half-second clip
  EXPECT_EQ(a.GetCurrentStateName(), "Attack");
  EXPECT_LT(a.NormalizedTime(), 1.0f);
  // Together with the 20 frames before, this makes 40 frames or about 0.67 s, past the 0.5 s clip,
  // so the exit transition has been taken.
  Frames(20);
  EXPECT_EQ(a.GetCurrentStateName(), "Idle");

  a.SetBool("Walking", true);
  Frames(1);
  EXPECT_EQ(a.GetCurrentStateName(), "Walk");
  a.SetTrigger("Attack");  // no transition from Walk tests it, so it waits
  Frames(5);
  EXPECT_TRUE(a.GetBool("Attack"));
  // Without this the waiting trigger would still be set on the return to Idle, and the Idle to
  // Attack transition would take it at once.
  a.ResetTrigger("Attack");
  a.SetBool("Walking", false);
  Frames(2);
  EXPECT_EQ(a.GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionsFollowAnIntegerParameter) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("WindowShow", AnimatorParameterType::Int)
      .AddState("Hidden")
      .AddState("Window1")
      .AddState("Window2");
  c->AddAnyStateTransition("Hidden").Equals("WindowShow", 0);
  c->AddAnyStateTransition("Window1").Equals("WindowShow", 1);
  c->AddAnyStateTransition("Window2").Equals("WindowShow", 2);
  Animator& a = MakeAnimator(c);
  // The steps go from Window1 straight to Window2, which only works if the transitions apply from
  // whichever state is current. The value stays set for two frames, so the second one also shows
  // that a condition that remains true does not lead away from the state.
  const std::pair<int, const char*> steps[] = {{1, "Window1"}, {2, "Window2"}, {0, "Hidden"}, {2, "Window2"}};
  for (auto [value, state] : steps) {
    a.SetInteger("WindowShow", value);
    Frames(2);
    EXPECT_EQ(a.GetCurrentStateName(), state) << value;
  }
}

TEST_F(AnimatorTest, ClipsDriveTransformsInterfaceValuesAndRegisteredProperties) {
  auto clip = Clip("show", 1.0f);
  // The first argument is the path of the child below the animator, empty for the animator's own
  // object, followed by component and property. Linear takes start time, start value, end time and
  // end value, so fillAmount below runs from 1 down to 0 over the second.
  clip->SetCurve("", "", "localPosition.x", Curve::Linear(0, 0, 1, 10));
  clip->SetCurve("", "", "localEulerAngles.z", Curve::Linear(0, 0, 1, 90));
  clip->SetCurve("Panel", "CanvasGroup", "alpha", Curve::Linear(0, 0, 1, 1));
  clip->SetCurve("Panel", "Image", "fillAmount", Curve::Linear(0, 1, 1, 0));
  clip->SetColor("Panel", "Image", "color", {{0.0f, Color::Black()}, {1.0f, Color::White()}});
  clip->SetVec2("Panel", "RectTransform", "anchoredPosition", {{0.0f, {0, -100}}, {1.0f, {0, 100}}});
  clip->SetCurve("", "Material", "_EmissionAmount", Curve::Linear(0, 0, 1, 4));
  float emission = -1.0f;
  // The handler answers false for properties it does not know. It captures a local variable by
  // reference, so it has to be unregistered before the test returns.
  AnimationProperties::Register("Material", [&](GameObject&, std::string_view property, float v) {
    if (property != "_EmissionAmount") return false;
    emission = v;
    return true;
  });
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Show", clip);
  Animator& a = MakeAnimator(c);
  // The child must carry the name used as path in the curves and hold its components before the
  // first tick that is checked.
  GameObject& panel = World().CreateObject("Panel", &a.transform());
  auto& rt = panel.AddComponent<RectTransform>();
  auto& group = panel.AddComponent<CanvasGroup>();
  auto& image = panel.AddComponent<Image>();

  // Half of the one-second clip gives the midpoint of each curve: x from 0 to 10 is 5, the angle
  // from 0 to 90 is 45, and the anchored y from -100 to 100 is 0. Alpha stays 1 because both black
  // and white are opaque.
  a.Tick(0.5f);
  EXPECT_NEAR(a.transform().LocalPosition().x, 5.0f, 1e-4f);
  EXPECT_NEAR(a.transform().LocalEulerAngles().z, 45.0f, 1e-3f);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(image.fillAmount, 0.5f, 1e-4f);
  EXPECT_NEAR(image.color.g, 0.5f, 1e-4f);
  EXPECT_NEAR(image.color.a, 1.0f, 1e-4f);
  EXPECT_NEAR(rt.anchoredPosition.y, 0.0f, 1e-4f);
  EXPECT_NEAR(emission, 2.0f, 1e-4f);
  a.Tick(2.0f);  // a clip that does not loop holds its last values
  EXPECT_NEAR(a.transform().LocalPosition().x, 10.0f, 1e-4f);
  EXPECT_NEAR(image.fillAmount, 0.0f, 1e-4f);
  AnimationProperties::Unregister("Material");
}

struct EventCase {
  bool loop;
  float seconds;
  size_t calls;
};

TEST_F(AnimatorTest, EventsCallTheObjectsOperationEachTimePlaybackPassesThem) {
  // The event lies at 0.5 s in a clip of 1 s. At 0.4 s it has not been reached, and without
  // looping it fires once however long the run. Looping, it is passed at 0.5 and 1.5 s within 2.2
  // s, and once more at 2.5 s within 2.6 s.
  const EventCase cases[] = {{false, 0.4f, 0}, {false, 2.0f, 1}, {true, 2.2f, 2}, {true, 2.6f, 3}};
  for (const EventCase& e : cases) {
    auto clip = Clip("stomp", 1.0f, e.loop);
    clip->AddEvent(0.5f, "Footstep");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", clip);
    Animator& a = MakeAnimator(c);
    // Frames last 0.02 s, so 50 make a second. Adding a half rounds to the nearest whole number,
    // as a product that falls just below 110 would otherwise be cut to 109.
    const int frames = static_cast<int>(e.seconds * 50.0f + 0.5f);
    Frames(frames, 0.02f);
    EXPECT_EQ(receiver->calls.size(), e.calls) << (e.loop ? "looping " : "once ") << e.seconds << " s";
    for (const auto& call : receiver->calls) EXPECT_EQ(call, "Footstep");
    // The frame after Destroy lets the removal take effect, so the old creature is gone before the
    // next case builds its own.
    World().Destroy(a.gameObject());
    Frames(1);
  }
}

/// Keeps each event's argument; answers only the operations it knows.
class ArgumentReceiver : public Behaviour {
 public:
  std::vector<std::pair<std::string, MessageArgument>> calls;
  bool OnMessageWithArgument(std::string_view name, const MessageArgument& argument) override {
    // Returning false reports the call as not handled, which leaves "Footstep" out of this record.
    if (name != "WalkShake" && name != "Glow" && name != "Say") return false;
    calls.emplace_back(std::string(name), argument);
    return true;
  }
};

struct ArgumentCase {
  float time;
  const char* name;
  MessageArgument argument;
};

TEST_F(AnimatorTest, EventsPassTheirIntFloatAndTextArgumentsInTimeOrder) {
  // Listed out of time order on purpose: the clip has to deliver them sorted, whatever the order
  // they were added in.
  const ArgumentCase cases[] = {
      {0.75f, "WalkShake", {.intParameter = 1}},
      {0.25f, "WalkShake", {.intParameter = 0}},
      {0.5f, "Glow", {.floatParameter = 2.5f}},
      {0.9f, "Say", {.intParameter = -3, .floatParameter = 0.125f, .stringParameter = "roar"}},
  };
  auto clip = Clip("walk", 1.0f);
  for (const ArgumentCase& c : cases) clip->AddEvent(c.time, c.name, c.argument);
  clip->AddEvent(0.6f, "Footstep");  // no argument: the plain receiver takes it
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Walk", clip);
  Animator& a = MakeAnimator(c);
  auto& args = a.gameObject().AddComponent<ArgumentReceiver>();
  // 60 frames of 0.02 s are 1.2 s, beyond the end of the clip. It does not loop, so each event
  // comes exactly once.
  Frames(60, 0.02f);

  ASSERT_EQ(args.calls.size(), 4u);
  // The cases sorted by time: 0.25, 0.5, 0.75 and 0.9 s.
  const ArgumentCase* inOrder[] = {&cases[1], &cases[2], &cases[0], &cases[3]};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(args.calls[i].first, inOrder[i]->name) << i;
    EXPECT_EQ(args.calls[i].second.intParameter, inOrder[i]->argument.intParameter) << i;
    EXPECT_FLOAT_EQ(args.calls[i].second.floatParameter, inOrder[i]->argument.floatParameter) << i;
    EXPECT_EQ(args.calls[i].second.stringParameter, inOrder[i]->argument.stringParameter) << i;
  }
  // The receiver without arguments still hears every event, arguments or not.
  const std::vector<std::string> plain = {"WalkShake", "Glow", "Footstep", "WalkShake", "Say"};
  // "Footstep" at 0.6 s falls between "Glow" at 0.5 s and the second "WalkShake" at 0.75 s.
  EXPECT_EQ(receiver->calls, plain);
}

}  // namespace
