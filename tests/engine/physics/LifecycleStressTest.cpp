/*
 * Puts the world through 300 frames of random spawning, destroying, switching, moving and
 * reparenting, while contact handlers do some of the same from inside the physics step. After
 * every frame it compares what physics reports with the scene itself: queries may return live,
 * enabled colliders, and the body count must match the Rigidbodies found by walking the objects.
 * All the random choices come from one seeded generator, so adding or moving a draw changes the
 * whole run that follows.
 */
#include <vector>

#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

using namespace engine;

namespace {

/// Reacts to contacts the way game code does: switches things off, spawns and queries.
class Meddler : public ContactLog {
 public:
  void OnCollisionEnter(const Collision& c) override {
    ContactLog::OnCollisionEnter(c);
    // The upper bound is exclusive, so this is a one in four chance. The same object may also be
    // destroyed on the next line, and both must work together.
    if (Random::Range(0, 4) == 0) c.gameObject->SetActive(false);
    if (Random::Range(0, 8) == 0) Destroy(*c.gameObject);
    (void)Physics::OverlapSphere(transform().Position(), 1.0f);
  }
  void OnTriggerEnter(Collider& other) override {
    ContactLog::OnTriggerEnter(other);
    // Switches the other collider off while its own trigger notification is being delivered.
    if (Random::Range(0, 3) == 0) other.SetEnabled(false);
  }
};

TEST_F(PhysicsTest, RandomLifecycleChurnKeepsTheWorldConsistent) {
  // A fixed seed lets a failing frame be reached again.
  Random::InitState(7);
  Ground();
  // Entries are never removed. A Ref to a destroyed object gives null, which is why the picks
  // below are checked before use.
  std::vector<Ref<GameObject>> objects;
  auto spawn = [&] {
    GameObject& o = Object("Piece", {Random::Range(-5.0f, 5.0f), Random::Range(0.5f, 6.0f), 0});
    // Every piece gets a box, and the churn never removes that component by itself, so the cases
    // below use it without a null check. Child objects, which have none, are not put in the list.
    o.AddComponent<BoxCollider>().SetSize(Vec3(Random::Range(0.3f, 1.2f)));
    if (Random::Range(0, 3) > 0) o.AddComponent<Rigidbody>();
    if (Random::Range(0, 4) == 0) o.GetComponent<BoxCollider>()->SetIsTrigger(true);
    if (Random::Range(0, 2) == 0) o.AddComponent<Meddler>();
    if (Random::Range(0, 3) == 0) {
      GameObject& child = World().CreateObject("Child", &o.transform());
      child.transform().SetLocalPosition({0.6f, 0, 0});
      child.AddComponent<SphereCollider>().SetRadius(0.3f);
    }
    objects.emplace_back(o);
  };
  for (int i = 0; i < 40; ++i) spawn();
  for (int frame = 0; frame < 300; ++frame) {
    for (int k = 0; k < 4; ++k) {
      GameObject* o = objects[static_cast<size_t>(Random::Range(0, static_cast<int>(objects.size())))].Get();
      if (!o) continue;
      // Draws 0 to 8: eight changes to the picked object, and 8 falls to the default, which spawns
      // another piece.
      switch (Random::Range(0, 9)) {
        case 0: o->SetActive(!o->ActiveSelf()); break;
        case 1: Destroy(*o); break;
        case 2:
          // Swaps the piece between having a body and having a collider alone.
          if (auto* rb = o->GetComponent<Rigidbody>()) Destroy(*rb);
          else o->AddComponent<Rigidbody>();
          break;
        case 3: o->transform().SetPosition({Random::Range(-5.0f, 5.0f), Random::Range(0.5f, 6.0f), 0}); break;
        case 4: o->GetComponent<BoxCollider>()->SetSize(Vec3(Random::Range(0.3f, 1.2f))); break;
        case 5: o->SetLayer(Random::Range(0, 2) == 0 ? 0 : 9); break;
        case 6: {
          GameObject* parent = objects[static_cast<size_t>(Random::Range(0, static_cast<int>(objects.size())))].Get();
          // Half the time detaches the piece; otherwise it hangs it under another live one, and
          // never under itself.
          if (parent && parent != o) o->transform().SetParent(Random::Range(0, 2) ? &parent->transform() : nullptr);
          break;
        }
        case 7: o->GetComponent<BoxCollider>()->SetEnabled(!o->GetComponent<BoxCollider>()->Enabled()); break;
        default: spawn(); break;
      }
    }
    // From here on layers 0 and 9, the two that case 5 switches between, ignore each other, so
    // pairs already touching are filtered as well.
    if (frame == 100) Physics::IgnoreLayerCollision(0, 9);
    Steps(1);
    // Only live, switched-on colliders come back from queries, and every live body is counted.
    for (Collider* c : Physics::OverlapSphere({0, 3, 0}, 20.0f)) {
      ASSERT_TRUE(c->IsActiveAndEnabled());
      ASSERT_FALSE(c->gameObject().IsDestroying());
    }
    int bodies = 0;
    for (const auto& o : World().Objects())
      if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled()) ++bodies;
    // A body record left behind or lost shows up in the frame where it happens, since the count is
    // taken after each step.
    ASSERT_EQ(Physics::BodyCount(), bodies) << "frame " << frame;
  }
}

}  // namespace
