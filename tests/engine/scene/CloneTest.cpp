/*
 * Checks what a copy of an object tree takes along and how transforms behave when reparented. The
 * first two tests build a template in a separate store scene, instantiate it into the world and
 * compare both trees: handles into the tree must point at the copied parts, handles to outside
 * objects must stay, and inactive parts must stay asleep. The store outlives the test's use of it,
 * so those tests destroy their template at the end. The last test needs no template and works with
 * poses alone.
 */
#include "engine/scene/Behaviour.h"
#include "engine/scene/Unshared.h"
#include "tests/engine/EngineTestFixture.h"

using namespace engine;

namespace {

/// Holds handles to things inside and outside its own tree.
class Linker : public Behaviour {
 public:
  Ref<GameObject> inside;
  Ref<Linker> insideComponent;
  Ref<GameObject> outside;
  std::vector<Ref<Transform>> list;
  float speed = 1.0f;
  // A copy starts with a fresh value here instead of the source's, as needed for state that
  // belongs to a single instance.
  Unshared<int> backendHandle;
  int awakeCount = 0;
  // Lists the handles along with the plain data, so that a visitor can reach them and redirect
  // those that point into the copied tree. The per-instance members are left out.
  void Fields(FieldVisitor& v) override {
    v("inside", inside);
    v("insideComponent", insideComponent);
    v("outside", outside);
    v("list", list);
    v("speed", speed);
  }
  void Awake() override { ++awakeCount; }
};

class CloneTest : public EngineTest {};

TEST_F(CloneTest, HandlesInsideTheTreeFollowTheCopyAndOthersStay) {
  Scene& store = SceneManager::Templates();
  GameObject& outsider = World().CreateObject("outsider");
  GameObject& root = store.CreateObject("Crate");
  GameObject& lid = store.CreateObject("Lid", &root.transform());
  lid.transform().SetLocalPosition({0, 2, 0});
  lid.SetLayer(9);
  lid.tag = "Piece";
  Linker& link = root.AddComponent<Linker>();
  Linker& lidLink = lid.AddComponent<Linker>();
  link.inside = lid;
  link.insideComponent = lidLink;
  link.outside = outsider;
  // Mixes an inner and an outer target in one list, so the choice to redirect has to be made per
  // element and not for the list as a whole.
  link.list = {Ref<Transform>(lid.transform()), Ref<Transform>(outsider.transform())};
  link.speed = 7.0f;
  *link.backendHandle = 42;
  EXPECT_EQ(link.awakeCount, 0) << "templates are never ticked";

  GameObject& copy = World().Instantiate(root, Vec3{10, 0, 0}, QuatIdentity);
  EXPECT_EQ(copy.name, "Crate") << "no suffix on copies";
  Linker* c = copy.GetComponent<Linker>();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(copy.transform().ChildCount(), 1);
  GameObject& copiedLid = copy.transform().GetChild(0).gameObject();
  EXPECT_EQ(c->inside.Get(), &copiedLid);
  EXPECT_EQ(c->insideComponent.Get(), copiedLid.GetComponent<Linker>());
  EXPECT_EQ(c->outside.Get(), &outsider);
  EXPECT_EQ(c->list[0].Get(), &copiedLid.transform());
  EXPECT_EQ(c->list[1].Get(), &outsider.transform());
  EXPECT_EQ(c->speed, 7.0f);
  EXPECT_EQ(*c->backendHandle, 0) << "per-instance state is not shared";
  // No frame has run since Instantiate, so waking is part of the call itself. The template's own
  // count stayed at 0.
  EXPECT_EQ(c->awakeCount, 1);
  EXPECT_EQ(copiedLid.Layer(), 9);
  EXPECT_EQ(copiedLid.tag, "Piece");
  EXPECT_NEAR(copiedLid.transform().Position().x, 10.0f, 1e-5f);
  // The lid keeps its local offset (0, 2, 0) under the new root at (10, 0, 0), so it ends at (10,
  // 2, 0).
  EXPECT_NEAR(copiedLid.transform().Position().y, 2.0f, 1e-5f);
  EXPECT_EQ(link.inside.Get(), &lid) << "the template is unchanged";
  store.DestroyImmediate(root);
}

TEST_F(CloneTest, InactiveTemplatePartsStayInactiveAndAsleep) {
  Scene& store = SceneManager::Templates();
  GameObject& root = store.CreateObject("T");
  GameObject& hidden = store.CreateObject("hidden", &root.transform());
  // Switched off before the component is added, so nothing on this object has a reason to wake.
  hidden.SetActive(false);
  hidden.AddComponent<Linker>();
  GameObject& copy = World().Instantiate(root);
  GameObject& copiedHidden = copy.transform().GetChild(0).gameObject();
  EXPECT_FALSE(copiedHidden.ActiveSelf());
  EXPECT_EQ(copiedHidden.GetComponent<Linker>()->awakeCount, 0);
  // The search skips inactive objects unless it is passed true, so a null result does not mean the
  // component is absent.
  EXPECT_EQ(copy.GetComponentInChildren<Linker>(), nullptr);
  EXPECT_NE(copy.GetComponentInChildren<Linker>(true), nullptr);
  // Activation wakes the component at once, without waiting for a frame.
  copiedHidden.SetActive(true);
  EXPECT_EQ(copiedHidden.GetComponent<Linker>()->awakeCount, 1);
  store.DestroyImmediate(root);
}

TEST_F(CloneTest, TransformHierarchyKeepsOrWorldPoses) {
  auto& a = World().CreateObject("a");
  a.transform().SetPosition({1, 2, 3});
  a.transform().SetRotation(Euler(0, 90, 0));
  a.transform().SetLocalScale({2, 2, 2});
  auto& b = World().CreateObject("b");
  b.transform().SetPosition({1, 2, 5});
  // Passing true keeps the world pose and recomputes the local one; passing false, as for c below,
  // keeps the local values and lets the world pose change.
  b.transform().SetParent(&a.transform(), true);
  EXPECT_NEAR(glm::length(b.transform().Position() - Vec3{1, 2, 5}), 0.0f, 1e-5f);
  // Local (0, 0, 2) world offset under a +90 degree y turn and scale 2 is local (-1, 0, 0).
  EXPECT_NEAR(glm::length(b.transform().LocalPosition() - Vec3{-1, 0, 0}), 0.0f, 1e-5f);
  auto& c = World().CreateObject("c");
  c.transform().SetLocalPosition({1, 0, 0});
  c.transform().SetParent(&a.transform(), false);
  // Local (1, 0, 0) scales to (2, 0, 0), the +90 degree turn takes it to (0, 0, -2), and adding
  // the parent's (1, 2, 3) gives (1, 2, 1).
  EXPECT_NEAR(glm::length(c.transform().Position() - Vec3{1, 2, 1}), 0.0f, 1e-5f);
  EXPECT_EQ(a.transform().Find("b"), &b.transform());
  a.transform().SetPosition({0, 0, 0});
  // The stored local (-1, 0, 0) becomes (-2, 0, 0) by scale and (0, 0, 2) by the turn, now
  // measured from a parent at the origin.
  EXPECT_NEAR(glm::length(b.transform().Position() - Vec3{0, 0, 2}), 0.0f, 1e-5f) << "children follow";
}

}  // namespace
