/*
 * Owns a set of game objects and takes their components through waking, frame steps and
 * destruction. Wake and Sleep are the gates for the enabling and disabling steps, and
 * per-component flags keep them from repeating; while _buildDepth is above zero, waking is held
 * back. Behaviours that wake are queued for RunPendingStarts, and the frame steps reach only those
 * already started and enabled. Destroy marks and queues, ProcessDestroys does the freeing, and
 * CompactObjects closes the gaps afterwards, because slots and indexes must hold still while a
 * tree is being taken down.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Behaviour.h"

namespace engine {

namespace {

/// Calls a lifecycle step; a throwing step is logged and the frame goes on.
template <class F>
void Guarded(const Component& c, const char* step, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string(step) + " of a component on '" + c.gameObject().name + "' failed: " + e.what());
  }
}

// Points copied handles at the copies: a handle whose target is in the map is switched to the
// mapped object, and one that points outside the copied tree is left as it is.
class RedirectVisitor final : public FieldVisitor {
 public:
  explicit RedirectVisitor(const std::unordered_map<const Object*, Object*>& map) : _map(map) {}
  void VisitRef(const char*, RefBase& ref) override {
    if (auto it = _map.find(ref.RawObject()); it != _map.end()) ref.Retarget(it->second);
  }

 private:
  const std::unordered_map<const Object*, Object*>& _map;
};

}  // namespace

Scene::Scene(bool live, std::string name) : _name(std::move(name)), _live(live) {}

Scene::~Scene() {
  // No lifecycle steps here: engine worlds may already be gone. SceneManager::Shutdown runs them.
  _routines.StopAll();
  // Routines and calls go before the objects, so locals destroyed with a coroutine frame can still
  // refer to objects of the scene.
  _invokes.Clear();
  _objects.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
  GameObject& o = *object;
  // _index must equal the object's position in _objects, since DestroyNow uses it to free the
  // right slot.
  o._index = _objects.size();
  _objects.push_back(std::move(object));
  if (parent) o._transform->SetParent(parent, false);
  return o;
}

GameObject& Scene::Instantiate(const GameObject& source, Transform* parent) {
  std::unordered_map<const Object*, Object*> map;
  std::vector<Component*> copies;
  // Holds back Awake and OnEnable until the whole tree is copied and its handles are redirected;
  // otherwise a component could wake with handles into the source.
  ++_buildDepth;
  // Pre-order copy: parents are created before their children, as in a built scene.
  auto copyTree = [&](auto& self, const GameObject& src, Transform* newParent) -> GameObject& {
    GameObject& o = CreateObject(src.name);
    o.tag = src.tag;
    o._layer = src._layer;
    o._activeSelf = src._activeSelf;
    map[&src] = &o;
    map[src._transform] = o._transform;
    const Transform& st = *src._transform;
    o._transform->_localPosition = st._localPosition;
    o._transform->_localRotation = st._localRotation;
    o._transform->_localScale = st._localScale;
    if (newParent) o._transform->SetParent(newParent, false);
    // Starts at 1 to pass over the first component: the new object already has its transform,
    // which got its values above.
    for (size_t i = 1; i < src._components.size(); ++i) {
      const Component& sc = *src._components[i];
      std::unique_ptr<Component> c = sc._clone(sc);
      map[&sc] = c.get();
      copies.push_back(c.get());
      o.Attach(std::move(c));
    }
    for (Transform* child : st.Children()) self(self, child->gameObject(), o._transform);
    return o;
  };
  GameObject& root = copyTree(copyTree, source, parent);
  RedirectVisitor redirect(map);
  // Needs the finished map, because a component on the root may refer to a child that is copied
  // after it.
  for (Component* c : copies) c->Fields(redirect);
  RefreshActivity(root);
  if (--_buildDepth == 0 && _live) WakeTree(root);
  return root;
}

GameObject& Scene::Instantiate(const GameObject& source, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
  // The extra level keeps the inner Instantiate from waking the copy, so Awake already sees the
  // final position. From 0 the depth goes to 1, then 2 inside, back to 1 without waking, and to 0
  // here, where the tree wakes.
  ++_buildDepth;
  GameObject& root = Instantiate(source, parent);
  root._transform->SetPositionAndRotation(position, rotation);
  if (--_buildDepth == 0 && _live) WakeTree(root);
  return root;
}

void Scene::WakeTree(GameObject& root) {
  if (!root._activeInHierarchy) return;
  // Awake or OnEnable may destroy the object, so the weak handle is tested before its components
  // are touched again.
  Ref<GameObject> keep(root);
  for (size_t i = 0; i < root._components.size() && keep; ++i) Wake(*root._components[i]);
  if (!keep) return;
  // A copy, as the children's lifecycle steps may change the hierarchy during the loop.
  const std::vector<Transform*> children = root._transform->Children();
  for (Transform* child : children) WakeTree(child->gameObject());
}

// Safe to repeat: _awoken and _enableNotified are set before their steps run, so a nested or later
// call does not run them twice. Awake runs even for a disabled component, while OnEnable and the
// queued Start also need _enabled.
void Scene::Wake(Component& c) {
  if (!_live || _buildDepth > 0 || c._destroying) return;
  GameObject& o = *c._gameObject;
  if (!o._activeInHierarchy) return;
  if (!c._awoken) {
    c._awoken = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
    // Awake may have deactivated the object or destroyed the component, in which case OnEnable
    // must not follow.
    if (!o._activeInHierarchy || c._destroying) return;
  }
  if (c._enabled && !c._enableNotified) {
    c._enableNotified = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->_started && !b->_startPending) {
      b->_startPending = true;
      _pendingStarts.emplace_back(b);
    }
  }
}

// Pairs OnDisable with an earlier OnEnable; a component that was not notified is passed over.
void Scene::Sleep(Component& c) {
  if (!c._enableNotified) return;
  c._enableNotified = false;
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::RefreshActivity(GameObject& root) {
  Transform* parent = root._transform->Parent();
  UpdateActivityTree(root, parent ? parent->gameObject()._activeInHierarchy : true);
}

void Scene::UpdateActivityTree(GameObject& o, bool parentActive) {
  const bool now = parentActive && o._activeSelf;
  const bool was = o._activeInHierarchy;
  o._activeInHierarchy = now;
  if (_live && was != now) {
    for (size_t i = 0; i < o._components.size(); ++i) {
      Component& c = *o._components[i];
      if (now) {
        Wake(c);
      } else {
        Sleep(c);
        // Deactivating an object ends its behaviours' routines, whereas disabling just the
        // component goes through RefreshComponent and leaves them running.
        if (auto* b = dynamic_cast<Behaviour*>(&c)) _routines.StopAll(b);
      }
    }
  }
  const std::vector<Transform*> children = o._transform->Children();
  // Reads the field again instead of using now, since a lifecycle step above may have switched the
  // object in the meantime.
  for (Transform* child : children) UpdateActivityTree(child->gameObject(), o._activeInHierarchy);
}

void Scene::RefreshComponent(Component& c) {
  if (c._enabled)
    Wake(c);
  else
    Sleep(c);
}

void Scene::ComponentAdded(Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    // The slot lets ForgetBehaviour find the entry without a search.
    c._slot = static_cast<int>(_behaviours.size());
    _behaviours.push_back(b);
  }
  for (SceneObserver* o : _observers) o->OnComponentAdded(c);
  Wake(c);
}

void Scene::LayerChanged(GameObject& object) {
  for (SceneObserver* o : _observers) o->OnLayerChanged(object);
}

// Observers are held as plain pointers and not owned, so one must be removed before it is
// destroyed.
void Scene::AddObserver(SceneObserver* observer) { _observers.push_back(observer); }
void Scene::RemoveObserver(SceneObserver* observer) { std::erase(_observers, observer); }

void Scene::BeginBuild() { ++_buildDepth; }

void Scene::EndBuild() {
  // An unmatched call is ignored, and only the outermost EndBuild of a live scene goes on. The
  // sweep covers all objects, but Wake skips steps that have already run.
  if (_buildDepth == 0 || --_buildDepth > 0 || !_live) return;
  for (size_t i = 0; i < _objects.size(); ++i) {
    GameObject* o = _objects[i].get();
    if (!o || !o->_activeInHierarchy) continue;
    Ref<GameObject> keep(o);
    for (size_t k = 0; k < o->_components.size() && keep; ++k) Wake(*o->_components[k]);
  }
}

void Scene::RunPendingStarts() {
  // A Start that enables further behaviours queues them in the emptied list, and the loop runs
  // those in the same call.
  while (!_pendingStarts.empty()) {
    std::vector<Ref<Behaviour>> batch;
    batch.swap(_pendingStarts);
    for (auto& ref : batch) {
      Behaviour* b = ref.Get();
      if (!b || b->_started) continue;
      // Cleared before the enabled test, or Wake would take the behaviour as still queued and not
      // add it again.
      b->_startPending = false;
      if (!b->_enableNotified) continue;  // queued again when it is next enabled
      b->_started = true;
      Guarded(*b, "Start", [&] { b->Start(); });
    }
  }
}

template <class F>
void Scene::Step(F&& f) {
  // Behaviours added during the pass lie beyond this bound and wait for the next one. Destroyed
  // ones leave null slots, which are skipped.
  const size_t count = _behaviours.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = _behaviours[i];
    if (b && b->_enableNotified && b->_started) Guarded(*b, "a frame step", [&] { f(*b); });
  }
}

void Scene::FixedUpdateAll() {
  Step([](Behaviour& b) { b.FixedUpdate(); });
}
void Scene::UpdateAll() {
  Step([](Behaviour& b) { b.Update(); });
}
void Scene::LateUpdateAll() {
  Step([](Behaviour& b) { b.LateUpdate(); });
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
  if (object._scene != this) return;
  if (delaySeconds > 0.0f) {
    // The object is not marked yet and stays fully active until its time comes: at game time 10
    // with a delay of 2.5 it is due at 12.5.
    _timedDestroys.push_back({Ref<GameObject>(object), Time::GameTime() + static_cast<double>(delaySeconds)});
    return;
  }
  if (object._destroying) return;
  // Marking the whole tree now keeps its components from waking and hides its objects from Find
  // until ProcessDestroys frees them.
  auto mark = [](auto& self, GameObject& o) -> void {
    o._destroying = true;
    for (auto& c : o._components) c->_destroying = true;
    for (Transform* child : o._transform->Children()) self(self, child->gameObject());
  };
  mark(mark, object);
  _pendingDestroys.emplace_back(object);
}

void Scene::Destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Log::Warning("a transform cannot be destroyed on its own; destroy its object");
    return;
  }
  if (component._destroying) return;
  component._destroying = true;
  _pendingComponentDestroys.emplace_back(component);
}

void Scene::ProcessDestroys() {
  if (!_timedDestroys.empty()) {
    const double now = Time::GameTime();
    std::vector<GameObject*> due;
    std::erase_if(_timedDestroys, [&](const TimedDestroy& t) {
      if (!t.object) return true;
      if (t.due > now + 1e-7) return false;
      due.push_back(t.object.Get());
      return true;
    });
    for (GameObject* o : due) Destroy(*o);
  }
  // OnDisable and OnDestroy may queue more destruction, so the lists are swapped out and the loop
  // repeats until both are empty.
  while (!_pendingComponentDestroys.empty() || !_pendingDestroys.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(_pendingComponentDestroys);
    for (auto& ref : components)
      if (Component* c = ref.Get()) DestroyComponentNow(*c);
    std::vector<Ref<GameObject>> objects;
    objects.swap(_pendingDestroys);
    for (auto& ref : objects)
      if (GameObject* o = ref.Get()) DestroyNow(*o);
  }
  CompactObjects();
}

void Scene::DestroyImmediate(GameObject& object) {
  if (object._scene != this) return;
  DestroyNow(object);
  CompactObjects();
}

void Scene::DestroyImmediate(Component& component) {
  if (dynamic_cast<Transform*>(&component)) return;
  DestroyComponentNow(component);
}

void Scene::ForgetBehaviour(Component& c) {
  if (c._slot >= 0 && static_cast<size_t>(c._slot) < _behaviours.size() && _behaviours[c._slot] == &c) {
    // The slot is nulled, not erased, so that a running Step and the other behaviours' _slot
    // values keep their positions.
    _behaviours[c._slot] = nullptr;
    ++_nullBehaviours;
  }
  c._slot = -1;
}

void Scene::DestroyComponentNow(Component& c) {
  c._destroying = true;
  Sleep(c);
  if (c._awoken) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    // Comes after OnDisable and OnDestroy, so routines and calls started in those steps are ended
    // as well.
    _routines.StopAll(b);
    _invokes.Cancel(b);
    ForgetBehaviour(c);
  }
  auto& list = c._gameObject->_components;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Scene::DestroyNow(GameObject& root) {
  // Collect first: the steps below may change the hierarchy.
  std::vector<GameObject*> tree;
  auto collect = [&](auto& self, GameObject& o) -> void {
    tree.push_back(&o);
    for (Transform* child : o._transform->Children()) self(self, child->gameObject());
  };
  collect(collect, root);
  // Weak handles, because a lifecycle step may itself destroy part of this tree.
  std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
  for (auto* o : tree) {
    o->_destroying = true;
    for (auto& c : o->_components) c->_destroying = true;
  }
  // The whole tree gets OnDisable before the first OnDestroy, and nothing is freed until both
  // rounds are over.
  for (auto& ref : refs)
    if (GameObject* o = ref.Get())
      for (size_t i = 0; i < o->_components.size(); ++i) Sleep(*o->_components[i]);
  for (auto& ref : refs)
    if (GameObject* o = ref.Get())
      for (size_t i = 0; i < o->_components.size(); ++i) {
        Component& c = *o->_components[i];
        if (c._awoken) {
          c._awoken = false;  // OnDestroy once
          Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
      }
  if (root._transform->Parent()) {
    auto& siblings = root._transform->Parent()->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), root._transform));
    // Ancestors' counts include this subtree's, so it is taken off all the way up: with 2 at the
    // root, ancestors holding 5 and 9 drop to 3 and 7.
    for (Transform* t = root._transform->Parent(); t; t = t->_parent) t->_linkedBelow -= root._transform->_linkedBelow;
    root._transform->_parent = nullptr;
  }
  for (auto& ref : refs) {
    GameObject* o = ref.Get();
    if (!o) continue;
    for (auto& c : o->_components)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        _routines.StopAll(b);
        _invokes.Cancel(b);
        ForgetBehaviour(*c);
      }
    // Children are freed with the rest of the tree; unhook them so no pointer dangles.
    o->_transform->_children.clear();
    o->_transform->_parent = nullptr;
    // Leaves a null slot; closing the gap here would shift the _index of objects still to be
    // freed.
    _objects[o->_index].reset();
    _objectsDirty = true;
  }
}

void Scene::CompactObjects() {
  if (_objectsDirty) {
    std::erase_if(_objects, [](const auto& p) { return !p; });
    for (size_t i = 0; i < _objects.size(); ++i) _objects[i]->_index = i;
    _objectsDirty = false;
  }
  // Compacts only when nulls exceed 64 and a quarter of the list, to spare frequent renumbering.
  // Of 300 slots, 70 nulls stay (280 is not above 300), while 80 are removed (320 is).
  if (_nullBehaviours > 64 && _nullBehaviours * 4 > _behaviours.size()) {
    std::erase(_behaviours, nullptr);
    for (size_t i = 0; i < _behaviours.size(); ++i) _behaviours[i]->_slot = static_cast<int>(i);
    _nullBehaviours = 0;
  }
}

void Scene::MarkPersistent(GameObject& object) {
  // The flag goes on the root because Clear looks only at objects without a parent.
  object._transform->Root().gameObject()._persistent = true;
}

void Scene::Clear(bool keepPersistent) {
  std::vector<Ref<GameObject>> roots;
  for (auto& o : _objects)
    if (o && !o->_transform->Parent() && !(keepPersistent && o->_persistent)) roots.emplace_back(o.get());
  for (auto& ref : roots)
    if (GameObject* o = ref.Get()) DestroyNow(*o);
  _pendingDestroys.clear();
  _pendingComponentDestroys.clear();
  _timedDestroys.clear();
  // When persistent objects stay, their routines and calls must too; DestroyNow has already ended
  // those of the destroyed behaviours.
  if (!keepPersistent) {
    _routines.StopAll();
    _invokes.Clear();
  }
  CompactObjects();
}

GameObject* Scene::Find(std::string_view name) const {
  for (auto& o : _objects)
    if (o && o->_activeInHierarchy && !o->_destroying && o->name == name) return o.get();
  return nullptr;
}

}  // namespace engine
