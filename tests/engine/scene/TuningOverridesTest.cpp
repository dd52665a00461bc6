/*
 * Loads tuning values from JSON and checks that they reach the fields of template objects. The
 * text is keyed by template name, then by component, or "Child:Component" for a child object, then
 * by field name. TuningOverrides::Load keeps the parsed values, and they are written when a
 * template is built through Templates::Get or when a test calls Apply itself. Both TuningOverrides
 * and Templates hold static state, so each test ends by clearing them.
 */
#include "engine/scene/Behaviour.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TuningOverrides.h"
#include "tests/engine/EngineTestFixture.h"

using namespace engine;

namespace {

/// A template component with one field of each kind the overrides set.
class Charge : public Behaviour {
 public:
  // The defaults here are part of the tests: a refused override is recognised by the field still
  // holding 10, 3 or a zero vector.
  float _explosionForce = 10.0f;
  int _count = 3;
  bool _armed = false;
  Vec3 _offset{0.0f};
  Color _tint = Color::White();
  std::string _label = "boom";
  // The names given to the visitor are the keys the JSON uses, so renaming one here breaks the
  // matching override.
  void Fields(FieldVisitor& v) override {
    v("_explosionForce", _explosionForce);
    v("_count", _count);
    v("_armed", _armed);
    v("_offset", _offset);
    v("_tint", _tint);
    v("_label", _label);
  }
};

class TuningOverridesTest : public EngineTest {
 protected:
  void TearDown() override {
    // Overrides and templates outlive the fixture, so values left behind would reach the next
    // test's templates.
    TuningOverrides::Clear();
    Templates::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(TuningOverridesTest, OverridesReplaceTemplateFieldsWhenTheTemplateIsBuilt) {
  std::string error;
  // Load succeeds although a field, a value type and an object in this text do not fit; those are
  // found only when the values meet the real template, and are logged there.
  ASSERT_TRUE(TuningOverrides::Load(R"({
    "TestCharge": {
      "Charge": { "_explosionForce": 120, "_count": 5, "_armed": true, "_offset": [1, 2, 3],
                  "_tint": [1, 0, 0], "_label": "big", "_missing": 1 },
      "Fuse:Charge": { "_count": "seven" },
      "Nowhere:Charge": { "_count": 1 }
    }
  })", error)) << error;
  Templates::Register("TestCharge", [](Scene& store) -> GameObject& {
    GameObject& root = store.CreateObject("TestCharge");
    root.AddComponent<Charge>();
    store.CreateObject("Fuse", &root.transform()).AddComponent<Charge>();
    return root;
  });
  GameObject& t = Templates::Get("TestCharge");
  const Charge& c = *t.GetComponent<Charge>();
  EXPECT_FLOAT_EQ(c._explosionForce, 120.0f);
  EXPECT_EQ(c._count, 5);
  EXPECT_TRUE(c._armed);
  EXPECT_EQ(c._offset, Vec3(1, 2, 3));
  // Three numbers are enough for a colour: alpha comes out as 1.
  EXPECT_EQ(c._tint, Color(1, 0, 0, 1));
  EXPECT_EQ(c._label, "big");
  EXPECT_EQ(t.transform().GetChild(0).gameObject().GetComponent<Charge>()->_count, 3) << "a wrong type keeps the value";
  EXPECT_TRUE(Log::Contains("TestCharge/Charge has no field '_missing'"));
  EXPECT_TRUE(Log::Contains("TestCharge/Fuse:Charge._count does not take \"seven\""));
  EXPECT_TRUE(Log::Contains("has no object 'Nowhere'"));
  // Copies carry the tuned values.
  EXPECT_FLOAT_EQ(World().Instantiate(t).GetComponent<Charge>()->_explosionForce, 120.0f);
}

TEST_F(TuningOverridesTest, MalformedOverridesAreRefusedAndKeepTheOldOnes) {
  std::string error;
  ASSERT_TRUE(TuningOverrides::Load(R"({"A": {"Charge": {"_count": 1}}})", error));
  // Each text fails at a different level: the root is a list, a template is a number, a component
  // is a number, and the last is not JSON at all.
  for (const char* bad : {"[1, 2]", "{\"A\": 3}", "{\"A\": {\"Charge\": 4}}", "{not json"}) {
    error.clear();
    EXPECT_FALSE(TuningOverrides::Load(bad, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  GameObject& o = SceneManager::Templates().CreateObject("A");
  o.AddComponent<Charge>();
  // Apply returns how many fields it set. The 1 comes from the first Load, which the four failed
  // ones left in place.
  EXPECT_EQ(TuningOverrides::Apply("A", o), 1);
  EXPECT_EQ(o.GetComponent<Charge>()->_count, 1);
  SceneManager::Templates().DestroyImmediate(o);
  EXPECT_TRUE(TuningOverrides::LoadFile("/nonexistent/tuning.json", error)) << "no file, no overrides";
}

TEST_F(TuningOverridesTest, NumbersOutsideTheirRangeAreRefusedWithAWarning) {
  // The declared range of a count, and the general ranges of every other number.
  TuningOverrides::SetRange("Charge", "_count", 0, 100);
  // Each entry is one field with its value, and taken says whether Apply should set it. The ends
  // of a range belong to it, so 100 passes for 0 to 100. One bad component refuses a whole vector:
  // [1, 2e30, 3] leaves all three at 0.
  struct Case {
    const char* entry;
    bool taken;
  } cases[] = {
      {R"("_count": 100)", true},
      {R"("_count": 4294967297)", false},  // used to wrap round to 1
      {R"("_count": 100000)", false},      // a count no frame would finish
      {R"("_count": -1)", false},
      {R"("_count": 2.5)", false},
      {R"("_explosionForce": 1e300)", false},  // used to become infinity
      {R"("_explosionForce": -1e7)", false},
      {R"("_explosionForce": 999999)", true},
      {R"("_offset": [1, 2e30, 3])", false},
      {R"("_offset": [1, 2, 3])", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    std::string error;
    // Load accepts every entry, in range or not; the range is enforced in Apply.
    ASSERT_TRUE(TuningOverrides::Load(std::string(R"({"A": {"Charge": {)") + c.entry + "}}}", error)) << error;
    // Without this, a warning from an earlier case could satisfy the log check below.
    Log::ClearCaptured();
    GameObject& o = SceneManager::Templates().CreateObject("A");
    const Charge& charge = o.AddComponent<Charge>();
    EXPECT_EQ(TuningOverrides::Apply("A", o), c.taken ? 1 : 0);
    if (!c.taken) {
      EXPECT_EQ(charge._count, 3);
      EXPECT_FLOAT_EQ(charge._explosionForce, 10.0f);
      EXPECT_EQ(charge._offset, Vec3(0.0f));
      EXPECT_TRUE(Log::Contains("refused") || Log::Contains("does not take")) << "a warning names the value";
    }
    SceneManager::Templates().DestroyImmediate(o);
  }
}

}  // namespace
