#include <vector>

#include "engine/scene/Behaviour.h"
#include "tests/engine/EngineTestFixture.h"

using namespace engine;

namespace {

/// Runs a routine and writes the frame count at each resume.
class Waiter : public Behaviour {
 public:
  std::vector<std::int64_t> resumedAt;
  std::vector<float> gameTimes;
  int phase = -1;  // which wait to use
  RoutineHandle handle;

  void Start() override {
    if (phase >= 0) handle = StartCoroutine(Run());
  }
  Routine Run() {
    for (int i = 0; i < 3; ++i) {
      switch (phase) {
        case 0: co_await NextFrame(); break;
        case 1: co_await WaitSeconds(1.0f); break;
        case 2: co_await EndOfFrame(); break;
        case 3: co_await NextFixedStep(); break;
      }
      resumedAt.push_back(Time::FrameCount());
      gameTimes.push_back(Time::GameTime());
    }
  }
};

class RoutineTest : public EngineTest {};

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  auto& w = World().CreateObject("w").AddComponent<Waiter>();
  w.phase = 0;
  Frames(5);
  // Started in frame 1's start pass, resumed in frames 2, 3 and 4.
  EXPECT_EQ(w.resumedAt, (std::vector<std::int64_t>{2, 3, 4}));
}

TEST_F(RoutineTest, SecondsCountGameTimeUnderATimeScale) {
  Time::SetTimeScale(0.2f);
  auto& w = World().CreateObject("w").AddComponent<Waiter>();
  w.phase = 1;
  // 1 s of game time at scale 0.2 takes 5 s of real time: 300 frames of 1/60 s.
  Frames(299);
  EXPECT_TRUE(w.resumedAt.empty());
  Frames(2);
  ASSERT_EQ(w.resumedAt.size(), 1u);
  EXPECT_NEAR(w.gameTimes[0], 1.0f + 1.0f / 300.0f, 0.01f);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterTheFrameSteps) {
  auto& w = World().CreateObject("w").AddComponent<Waiter>();
  w.phase = 2;
  Frames(3);
  EXPECT_EQ(w.resumedAt, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(RoutineTest, PhysicsStepWaitResumesOncePerStep) {
  auto& w = World().CreateObject("w").AddComponent<Waiter>();
  w.phase = 3;
  Frames(1, 0.02f);   // start happens inside the first physics step
  Frames(1, 0.06f);   // three physics steps in one frame
  EXPECT_EQ(w.resumedAt, (std::vector<std::int64_t>{2, 2, 2}));
}

TEST_F(RoutineTest, SwitchingTheObjectOffStopsItsRoutines) {
  auto& w = World().CreateObject("w").AddComponent<Waiter>();
  w.phase = 0;
  Frames(2);
  ASSERT_EQ(w.resumedAt.size(), 1u);
  w.gameObject().SetActive(false);
  EXPECT_FALSE(World().Routines().IsRunning(w.handle));
  w.gameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(w.resumedAt.size(), 1u) << "a stopped routine does not come back";
}

/// A child routine runs to its end before the parent goes on.
class Nester : public Behaviour {
 public:
  std::vector<int> order;
  void Start() override { StartCoroutine(Parent()); }
  Routine Child() {
    order.push_back(1);
    co_await NextFrame();
    order.push_back(2);
  }
  Routine Parent() {
    order.push_back(0);
    co_await Child();
    order.push_back(3);
    co_await WaitUntil([this] { return order.size() > 4 || Time::FrameCount() >= 5; });
    order.push_back(4);
  }
};

TEST_F(RoutineTest, NestedRoutinesAndConditions) {
  auto& n = World().CreateObject("n").AddComponent<Nester>();
  Frames(1);
  EXPECT_EQ(n.order, (std::vector<int>{0, 1}));
  Frames(1);
  EXPECT_EQ(n.order, (std::vector<int>{0, 1, 2, 3}));
  Frames(3);
  EXPECT_EQ(n.order, (std::vector<int>{0, 1, 2, 3, 4}));
}

/// Counts delayed calls.
class Caller : public Behaviour {
 public:
  int calls = 0;
  int repeats = 0;
};

TEST_F(RoutineTest, DelayedCallsRunOnTimeSurviveSwitchOffAndCancel) {
  auto& c = World().CreateObject("c").AddComponent<Caller>();
  c.Invoke([&] { ++c.calls; }, 0.5f);
  c.gameObject().SetActive(false);  // does not stop delayed calls
  Frames(24, 0.02f);
  EXPECT_EQ(c.calls, 0);
  Frames(1, 0.02f);
  EXPECT_EQ(c.calls, 1);
  EXPECT_FALSE(c.IsInvoking());

  c.InvokeRepeating([&] { ++c.repeats; }, 0.1f, 0.1f);
  Frames(25, 0.02f);  // 0.5 s: calls at 0.1 .. 0.5
  EXPECT_EQ(c.repeats, 5);
  c.CancelInvoke();
  Frames(25, 0.02f);
  EXPECT_EQ(c.repeats, 5);
}

TEST_F(RoutineTest, DelayedCallOfADestroyedBehaviourIsDropped) {
  auto& o = World().CreateObject("c");
  auto& c = o.AddComponent<Caller>();
  bool called = false;
  c.Invoke([&] { called = true; }, 0.1f);
  Destroy(o);
  Frames(10, 0.02f);
  EXPECT_FALSE(called);
}

}  // namespace
