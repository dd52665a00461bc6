/*
 * Runs small scenes frame by frame and checks which lifecycle steps a behaviour gets and in what
 * order. Recorder appends each step to the shared g_log, and the tests compare that log, or a part
 * of it, with the sequence they expect. On an active object Awake and OnEnable run inside
 * AddComponent, so a label assigned afterwards shows only from the next step on. Clearing g_log
 * just before the frames under test leaves only what those frames caused. Frame lengths are chosen
 * against a physics step of 0.02 s.
 */
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "tests/engine/EngineTestFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

/// Writes every lifecycle step it gets as "<label>:<step>".
class Recorder : public Behaviour {
 public:
  // Still "r" while AddComponent runs Awake and OnEnable on an active object, so an "r:" entry
  // marks a step that came before the caller could set a label.
  std::string label = "r";
  bool logFrames = true;
  void Fields(FieldVisitor& v) override { v("label", label); }
  void Awake() override { g_log.push_back(label + ":Awake"); }
  void OnEnable() override { g_log.push_back(label + ":OnEnable"); }
  void Start() override { g_log.push_back(label + ":Start"); }
  void FixedUpdate() override {
    if (logFrames) g_log.push_back(label + ":FixedUpdate");
  }
  void Update() override {
    if (logFrames) g_log.push_back(label + ":Update");
  }
  void LateUpdate() override {
    if (logFrames) g_log.push_back(label + ":LateUpdate");
  }
  void OnDisable() override { g_log.push_back(label + ":OnDisable"); }
  void OnDestroy() override { g_log.push_back(label + ":OnDestroy"); }
};

/// Creates another recorder from inside a frame step or a physics step.
class Spawner : public Behaviour {
 public:
  // Picks the step that spawns: FixedUpdate when true, Update when false.
  bool inFixed = false;
  bool done = false;
  void FixedUpdate() override {
    if (inFixed && !done) Spawn();
  }
  void Update() override {
    if (!inFixed && !done) Spawn();
  }
  void Spawn() {
    // Set before anything is created, so a later step, such as the second physics step of a 0.04 s
    // frame, does not spawn again.
    done = true;
    auto& r = CreateObject("child").AddComponent<Recorder>();
    // Logged once AddComponent has returned, so its place behind "r:OnEnable" shows that the
    // creation steps ran inside that call.
    g_log.push_back("spawned");
    r.label = "c";  // set after Awake: Awake already ran with the default label
  }
};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // g_log is a global that outlives each test, so the entries of the previous one have to go.
    g_log.clear();
  }
  // Keeps the entries that begin with prefix, in log order; rfind from position 0 can match only
  // at the start. Pass the colon too, as in "c:", or a longer label with the same first letter
  // would match as well.
  static std::vector<std::string> Only(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& s : g_log)
      if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
  }
};

TEST_F(LifecycleTest, ActiveObjectAwakesAtOnceAndStartsBeforeItsFirstStep) {
  auto& r = World().CreateObject("a").AddComponent<Recorder>();
  r.label = "a";
  EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  g_log.clear();
  Frames(1, 0.02f);  // exactly one physics step
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, BuildHoldsCreationStepsUntilTheObjectsAreSetUp) {
  // Between BeginBuild and EndBuild the creation steps are held back, which is why the label set
  // in between already shows in "built:Awake".
  World().BeginBuild();
  auto& r = World().CreateObject("a").AddComponent<Recorder>();
  r.label = "built";
  EXPECT_TRUE(g_log.empty());
  World().EndBuild();
  EXPECT_EQ(g_log, (std::vector<std::string>{"built:Awake", "built:OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsUntilSwitchedOn) {
  auto& o = World().CreateObject("a");
  // Must come before AddComponent: on an active object Awake would run at once and the log would
  // not stay empty.
  o.SetActive(false);
  auto& r = o.AddComponent<Recorder>();
  r.label = "a";
  Frames(2, 0.02f);
  EXPECT_TRUE(g_log.empty());
  o.SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  g_log.clear();
  // Off and on again gives OnDisable and OnEnable without a second Awake.
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:OnDisable", "a:OnEnable"})) << "Awake runs once";
}

TEST_F(LifecycleTest, ChildOfInactiveParentFollowsTheParent) {
  auto& parent = World().CreateObject("p");
  parent.SetActive(false);
  auto& child = World().CreateObject("c", &parent.transform());
  // The label is in place before the parent is switched on, so the held-back Awake logs as "c:"
  // and not "r:".
  child.AddComponent<Recorder>().label = "c";
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  parent.SetActive(true);
  EXPECT_TRUE(child.ActiveInHierarchy());
  EXPECT_EQ(Only("c:"), (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST_F(LifecycleTest, CreatedDuringAFrameStepStartsInTheNextFrame) {
  World().CreateObject("s").AddComponent<Spawner>();
  g_log.clear();
  // 1/60 s is about 0.0167 s, short of 0.02 s, so FixedUpdate does not run and the spawn comes
  // from Update.
  Frames(1, 1.0f / 60.0f);  // less than a physics step
  // Created in Update: Awake at once (label still default), no steps of its own this frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "spawned"}));
  EXPECT_EQ(Only("c:Update").size(), 0u);
  g_log.clear();
  Frames(1, 1.0f / 60.0f);
  ASSERT_FALSE(g_log.empty());
  EXPECT_EQ(g_log.front(), "c:Start");
}

TEST_F(LifecycleTest, CreatedDuringAPhysicsStepSkipsThatStep) {
  auto& s = World().CreateObject("s").AddComponent<Spawner>();
  // Set after AddComponent but before the first frame, in time for the first FixedUpdate to see
  // it.
  s.inFixed = true;
  g_log.clear();
  // 0.04 / 0.02 = 2 steps: the first spawns the child, the second gives it Start and FixedUpdate.
  // Update and LateUpdate follow in the same frame, as the child has started by then.
  Frames(1, 0.04f);  // two physics steps in one frame
  const std::vector<std::string> expected{"r:Awake", "r:OnEnable", "spawned", "c:Start", "c:FixedUpdate",
                                          "c:Update", "c:LateUpdate"};
  EXPECT_EQ(g_log, expected);
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoStepsButKeepsItsStartForLater) {
  auto& r = World().CreateObject("a").AddComponent<Recorder>();
  r.label = "a";
  r.SetEnabled(false);
  // Drops the steps from creating and disabling, so the later check sees only what enabling and
  // the next frame add. Start is still owed then and comes after OnEnable.
  g_log.clear();
  Frames(2, 0.02f);
  EXPECT_EQ(g_log, (std::vector<std::string>{}));
  r.SetEnabled(true);
  Frames(1, 0.02f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndHandlesReadNullAfter) {
  auto& o = World().CreateObject("a");
  auto& r = o.AddComponent<Recorder>();
  r.label = "a";
  auto& child = World().CreateObject("child", &o.transform());
  child.AddComponent<Recorder>().label = "b";
  Ref<GameObject> handle(o);
  Ref<Recorder> childHandle(*child.GetComponent<Recorder>());
  // Gets Start out of the way for both recorders before the frame that destroys them.
  Frames(1, 0.02f);

  /// Destroys its target in its frame step; the target still takes its after-frame step.
  class Killer : public Behaviour {
   public:
    Ref<GameObject> target;
    void Update() override {
      // Only requests the removal: the handle still reads true on the next line, and "a" still
      // gets its LateUpdate this frame.
      if (target) Destroy(*target);
      EXPECT_TRUE(static_cast<bool>(target)) << "still there inside the frame";
    }
  };
  World().CreateObject("k").AddComponent<Killer>().target = handle;
  g_log.clear();
  Frames(1, 0.02f);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(Only("a:").back(), "a:OnDestroy");
  EXPECT_EQ(Only("a:LateUpdate").size(), 1u);
  // The child was never passed to Destroy; it goes with its parent and gets each closing step
  // exactly once.
  EXPECT_EQ(Only("b:OnDisable").size(), 1u);
  EXPECT_EQ(Only("b:OnDestroy").size(), 1u);
  EXPECT_EQ(World().Find("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyWithDelayUsesGameTime) {
  auto& o = World().CreateObject("a");
  Ref<GameObject> handle(o);
  Destroy(o, 0.5f);
  Frames(25, 0.02f);  // 0.5 s
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsAndNotifiesAfterCreation) {
  // The label is assigned after AddComponent, yet the test expects "B:Awake": scene builders run
  // with creation steps held back, as between BeginBuild and EndBuild.
  SceneManager::Register("TestA", [](Scene& s) { s.CreateObject("fromA").AddComponent<Recorder>().label = "A"; });
  SceneManager::Register("TestB", [](Scene& s) { s.CreateObject("fromB").AddComponent<Recorder>().label = "B"; });
  SceneManager::LoadSceneNow("TestA");
  auto& keeper = World().CreateObject("keeper");
  keeper.AddComponent<Recorder>().label = "K";
  DontDestroyOnLoad(keeper);
  std::string loadedName;
  auto sub = SceneManager::SceneLoaded().Subscribe([&](const std::string& n) {
    loadedName = n;
    g_log.push_back("loaded");
  });
  g_log.clear();
  SceneManager::LoadScene("TestB");
  EXPECT_NE(World().Find("fromA"), nullptr) << "a load waits for the frame boundary";
  Frames(1, 0.02f);
  EXPECT_EQ(loadedName, "TestB");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "TestB");
  EXPECT_EQ(World().Find("fromA"), nullptr);
  EXPECT_NE(World().Find("keeper"), nullptr);
  EXPECT_NE(World().Find("fromB"), nullptr);
  // The first five entries cover the switch itself: the old scene is torn down, the new one is
  // created, then subscribers are told. No "K:" entry among them means the persistent object was
  // neither disabled nor destroyed. Steps of the frame that follow are left out.
  const std::vector<std::string> head(g_log.begin(), g_log.begin() + 5);
  EXPECT_EQ(head, (std::vector<std::string>{"A:OnDisable", "A:OnDestroy", "B:Awake", "B:OnEnable", "loaded"}));
}

}  // namespace
