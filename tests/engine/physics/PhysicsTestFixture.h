/*
 * Supplies the physics tests with a recorder for notifications and a fixture that builds common
 * bodies and runs the world. A test creates objects through the helpers, attaches a ContactLog
 * where it wants to listen, calls Steps and then reads the log. Physics settings are shared by the
 * whole process, so the fixture restores them both before and after each test.
 */
#pragma once
#include <string>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/EngineTestFixture.h"

/// Writes down the physics notifications its object gets, as "<kind> <other object>".
class ContactLog : public engine::Behaviour {
 public:
  // In order of arrival, which Stay depends on when it looks at the last entry.
  std::vector<std::string> events;
  engine::Collision firstEnter;  // a copy of the first OnCollisionEnter
  int enters = 0;
  // Stays at -1 until a joint breaks, then holds the latest force reported.
  float breakForce = -1.0f;

  // Matches whole lines: "enter Box" does not count "enter Box2".
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event ? 1 : 0;
    return n;
  }
  void OnCollisionEnter(const engine::Collision& c) override {
    // Tests the old count and raises it, so the first collision is kept and later ones leave it
    // alone. Subclasses that look for enters == 0 must do so before calling this.
    if (enters++ == 0) firstEnter = c;
    events.push_back("enter " + c.gameObject->name);
  }
  void OnCollisionStay(const engine::Collision& c) override { Stay("stay " + c.gameObject->name); }
  void OnCollisionExit(const engine::Collision& c) override { events.push_back("exit " + c.gameObject->name); }
  void OnTriggerEnter(engine::Collider& c) override { events.push_back("tenter " + c.gameObject().name); }
  void OnTriggerStay(engine::Collider& c) override { Stay("tstay " + c.gameObject().name); }
  void OnTriggerExit(engine::Collider& c) override { events.push_back("texit " + c.gameObject().name); }
  void OnJointBreak(float force) override {
    breakForce = force;
    events.push_back("break");
  }

 private:
  // Stays repeat every step; one line per run of them keeps the logs readable.
  void Stay(const std::string& e) {
    // Compares with the last line alone. Two objects resting on the listener alternate, so their
    // stays add new lines each step.
    if (events.empty() || events.back() != e) events.push_back(e);
  }
};

/// A clean world with default physics settings; frames of one physics step each.
class PhysicsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Physics::ResetSettings();
  }
  void TearDown() override {
    EngineTest::TearDown();
    // Ignored layer pairs and other changes a test made would otherwise carry over into tests that
    // use another fixture.
    engine::Physics::ResetSettings();
  }

  /// Runs frames of exactly one 0.02 s physics step.
  void Steps(int count) {
    // One frame matches one step, so 50 calls make a simulated second.
    for (int i = 0; i < count; ++i) engine::FrameLoop::RunFrame(0.02f);
  }

  // Places the object and sets its layer before the callers add colliders or bodies to it.
  engine::GameObject& Object(const std::string& name, const engine::Vec3& position, int layer = 0) {
    engine::GameObject& o = World().CreateObject(name);
    o.transform().SetPosition(position);
    o.SetLayer(layer);
    return o;
  }

  // Has no Rigidbody, so it stays where it is put and can touch just moving bodies.
  engine::BoxCollider& StaticBox(const std::string& name, const engine::Vec3& position, const engine::Vec3& size,
                                 int layer = 0) {
    auto& box = Object(name, position, layer).AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    return box;
  }

  /// The ground: a 40 m wide slab whose top is at y = 0.
  engine::BoxCollider& Ground(int layer = 0) { return StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, layer); }

  // The position is the centre of the box: a unit box resting on the ground has y = 0.5.
  engine::Rigidbody& BoxBody(const std::string& name, const engine::Vec3& position, float mass = 1.0f,
                             const engine::Vec3& size = engine::Vec3(1.0f), int layer = 0) {
    engine::GameObject& o = Object(name, position, layer);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    return body;
  }

  // With the default radius of 0.5 a ball also rests at y = 0.5.
  engine::Rigidbody& SphereBody(const std::string& name, const engine::Vec3& position, float radius = 0.5f,
                                float mass = 1.0f) {
    engine::GameObject& o = Object(name, position);
    o.AddComponent<engine::SphereCollider>().SetRadius(radius);
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    return body;
  }
};
