// Contact notifications come in the same order on every run: a pair's first side is the
// collider registered first, whatever addresses the physics records happen to have.
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsTestFixture.h"

using namespace engine;

namespace {

/// Writes which object heard a contact first into one shared list.
class OrderLog : public Behaviour {
 public:
  std::vector<std::string>* heard = nullptr;
  void OnCollisionEnter(const Collision&) override { heard->push_back(gameObject().name); }
};

struct OrderCase {
  const char* name;
  bool reuseRecords;  // the pair's records come back from the pool in reverse order
};

class ContactOrderTest : public PhysicsTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ContactOrderTest, TheColliderRegisteredFirstHearsTheContactFirst) {
  if (GetParam().reuseRecords) {
    // Records freed last are handed out first: the pair below gets them high address first.
    std::vector<GameObject*> spare;
    for (int i = 0; i < 4; ++i) spare.push_back(&BoxBody("Spare" + std::to_string(i), {20.0f * i, 50.0f, 0.0f}).gameObject());
    Steps(1);
    for (GameObject* o : spare) World().DestroyImmediate(*o);
  }
  std::vector<std::string> heard;
  for (const char* name : {"First", "Second"}) {
    Rigidbody& body = BoxBody(name, {name[0] == 'F' ? -1.0f : 1.0f, 0.0f, 0.0f});
    body.SetUseGravity(false);
    body.SetVelocity({name[0] == 'F' ? 3.0f : -3.0f, 0.0f, 0.0f});
    body.gameObject().AddComponent<OrderLog>().heard = &heard;
  }
  Steps(30);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], "First");
  EXPECT_EQ(heard[1], "Second");
}

INSTANTIATE_TEST_SUITE_P(Records, ContactOrderTest,
                         ::testing::Values(OrderCase{"Fresh", false}, OrderCase{"Reused", true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
