/*
 * Advances a state machine over a shared controller and writes the sampled curve values onto
 * objects. Tick drives it: the clock moves, events fire, a running blend advances, a transition
 * may be entered, then Apply samples the clips, resolves each binding to a place to write and
 * stores the value. Transform channels are gathered into poses first, so that axes keyed by
 * separate curves reach the transform together. Parameters of every type are floats in `_values`,
 * in the controller's order, so EnsureReady has to run before they are indexed. Resolved bindings
 * are cached by address until Rebind.
 */
#include "engine/anim/Animator.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <typeinfo>

#include "engine/anim/AnimationProperties.h"
#include "engine/anim/AnimationTarget.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

enum class FieldKind { None, Float, Int, Bool, Vec2, Vec3, Vec4, Color };

/// Finds a listed field by name and keeps its address.
class FieldFinder final : public FieldVisitor {
 public:
  explicit FieldFinder(std::string_view name) : _name(name) {}
  void* address = nullptr;
  FieldKind kind = FieldKind::None;

  void Visit(const char* n, bool& v) override { Take(n, &v, FieldKind::Bool); }
  void Visit(const char* n, int& v) override { Take(n, &v, FieldKind::Int); }
  void Visit(const char* n, float& v) override { Take(n, &v, FieldKind::Float); }
  void Visit(const char* n, Vec2& v) override { Take(n, &v, FieldKind::Vec2); }
  void Visit(const char* n, Vec3& v) override { Take(n, &v, FieldKind::Vec3); }
  void Visit(const char* n, Vec4& v) override { Take(n, &v, FieldKind::Vec4); }
  void Visit(const char* n, Color& v) override { Take(n, &v, FieldKind::Color); }

 private:
  void Take(const char* n, void* p, FieldKind k) {
    // The first match wins; a later field with the same name changes nothing.
    if (!address && _name == n) {
      address = p;
      kind = k;
    }
  }
  std::string_view _name;
};

// Folds colour and axis names onto the same index from 0 to 3: "b" is entry 6, and 6 % 4 = 2, the
// same as "z". Any other suffix gives -1.
int ChannelOf(std::string_view suffix) {
  static constexpr std::string_view Names[] = {"x", "y", "z", "w", "r", "g", "b", "a"};
  for (int i = 0; i < 8; ++i)
    if (suffix == Names[i]) return i % 4;
  return -1;
}

// Gives the type name with its namespaces, which TypeMatches counts on, or the raw name when
// demangling fails.
std::string TypeName(const Component& c) {
  int status = 0;
  const char* raw = typeid(c).name();
  char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : raw;
  // __cxa_demangle allocates its result with malloc and leaves it to the caller; freeing null
  // after a failure does nothing.
  std::free(demangled);
  return out;
}

// An empty hint matches every component. A hint may leave out the namespaces, but has to start
// right after a ':': "Light" matches "engine::Light" and not "engine::SpotLight", where the
// character before it is 't'.
bool TypeMatches(const Component& c, std::string_view hint) {
  if (hint.empty()) return true;
  const std::string name = TypeName(c);
  if (name == hint) return true;
  return name.size() > hint.size() + 1 && name.compare(name.size() - hint.size(), hint.size(), hint) == 0 &&
         name[name.size() - hint.size() - 1] == ':';
}

// Compares whole texts and remembers them for the life of the process, so a problem met again each
// frame is logged once.
void WarnOnce(const std::string& text) {
  static auto* seen = new std::set<std::string>();
  if (seen->insert(text).second) Log::Warning(text);
}

}  // namespace

// Where one curve binding writes. `field` points into `component` and is only good while that
// component lives. `channel` stays -1 for a field that takes the value whole.
struct Animator::Resolved {
  enum class Kind { Missing, Position, Euler, Scale, Setter, Target, Field } kind = Kind::Missing;
  Ref<GameObject> object;
  Ref<Component> component;
  void* field = nullptr;
  FieldKind fieldKind = FieldKind::None;
  int channel = -1;
};

void Animator::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("speed", speed);
  v("useUnscaledTime", useUnscaledTime);
}

void Animator::Awake() { EnsureReady(); }

void Animator::Update() { Tick(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void Animator::Rebind() {
  _boundTo = controller.get();
  _values.clear();
  _state = _prevState = -1;
  _time = _prevTime = 0.0f;
  // The keys are addresses of curves inside the old controller's clips; once those are freed, a
  // new clip's curve could land on the same address and pick up the wrong target.
  _resolved->clear();
  if (!controller) return;
  // Triggers start unset, whatever default they were given.
  for (const auto& p : controller->parameters)
    _values.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
  // This is -1 for a controller without states, and Tick then returns early.
  _state = controller->DefaultStateIndex();
  _pendingEnterEvents = true;
}

// Compares the controller's address and the parameter count, so an edit in place that keeps the
// count is not noticed and needs a call to Rebind.
void Animator::EnsureReady() {
  if (_boundTo != controller.get() || (controller && _values.size() != controller->parameters.size())) Rebind();
}

int Animator::Param(const std::string& name) const { return controller ? controller->FindParameter(name) : -1; }

bool Animator::HasParameter(const std::string& name) const { return Param(name) >= 0; }

void Animator::SetParam(const std::string& name, float value, AnimatorParameterType type) {
  // Binding comes first, so that a value set before Awake is not wiped by a later first Rebind.
  EnsureReady();
  const int i = Param(name);
  if (i < 0) {
    WarnOnce("animator on '" + gameObject().name + "' has no parameter '" + name + "'");
    return;
  }
  (void)type;  // a bool set on an int parameter still counts, as callers expect
  _values[static_cast<size_t>(i)] = value;
}

void Animator::SetBool(const std::string& n, bool v) { SetParam(n, v ? 1.0f : 0.0f, AnimatorParameterType::Bool); }
void Animator::SetInteger(const std::string& n, int v) { SetParam(n, static_cast<float>(v), AnimatorParameterType::Int); }
void Animator::SetFloat(const std::string& n, float v) { SetParam(n, v, AnimatorParameterType::Float); }
void Animator::SetTrigger(const std::string& n) { SetParam(n, 1.0f, AnimatorParameterType::Trigger); }
void Animator::ResetTrigger(const std::string& n) { SetParam(n, 0.0f, AnimatorParameterType::Trigger); }

// Being const, this cannot bind; the size check makes it return 0 while `_values` does not yet fit
// the controller.
float Animator::GetFloat(const std::string& n) const {
  const int i = Param(n);
  return i >= 0 && static_cast<size_t>(i) < _values.size() ? _values[static_cast<size_t>(i)] : 0.0f;
}
bool Animator::GetBool(const std::string& n) const { return GetFloat(n) != 0.0f; }
// Rounds to the nearest whole number, so 2.6 reads as 3.
int Animator::GetInteger(const std::string& n) const { return static_cast<int>(std::lround(GetFloat(n))); }

void Animator::Play(const std::string& stateName, float normalizedTime) {
  EnsureReady();
  const int s = controller ? controller->FindState(stateName) : -1;
  if (s < 0) {
    WarnOnce("animator on '" + gameObject().name + "' has no state '" + stateName + "'");
    return;
  }
  // Time is kept in seconds: 0.5 in a 2 s clip starts at 1 s. The zero blend also ends any blend
  // still running.
  Enter(s, normalizedTime * StateLength(s), 0.0f);
}

std::string Animator::GetCurrentStateName() const {
  if (!controller || _state < 0 || static_cast<size_t>(_state) >= controller->states.size()) return {};
  return controller->states[static_cast<size_t>(_state)].name;
}

// Needs a controller and a valid state index. The result is always above zero, so NormalizedTime
// can divide by it.
float Animator::StateLength(int state) const {
  const auto& clip = controller->states[static_cast<size_t>(state)].clip;
  const float len = clip ? clip->Length() : 0.0f;
  return len > 0.0f ? len : 1.0f;  // a state without a clip counts seconds
}

float Animator::NormalizedTime() const {
  if (!controller || _state < 0) return 0.0f;
  return _time / StateLength(_state);
}

void Animator::Enter(int state, float time, float blendSeconds) {
  // Without a state to leave there is nothing to blend from, so the first state is entered at
  // once.
  if (blendSeconds > 0.0f && _state >= 0) {
    _prevState = _state;
    _prevTime = _time;
    _blendElapsed = 0.0f;
    _blendDuration = blendSeconds;
  } else {
    _prevState = -1;
  }
  _state = state;
  _time = time;
  // Lets the next Tick fire events placed exactly at the entry time, which its interval would
  // otherwise leave out.
  _pendingEnterEvents = true;
}

bool Animator::Holds(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const int i = Param(c.parameter);
    // An unknown parameter fails the whole transition, even for IfNot.
    if (i < 0) return false;
    const float v = _values[static_cast<size_t>(i)];
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v != 0.0f; break;
      case AnimatorConditionMode::IfNot: ok = v == 0.0f; break;
      case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
      case AnimatorConditionMode::Less: ok = v < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  // Time is not wrapped here: an exit time of 0.9 on a 2 s clip holds from 1.8 s on, in later
  // loops too.
  if (t.hasExitTime) return NormalizedTime() >= t.exitTime;
  return !t.conditions.empty();
}

void Animator::FireEvents(int state, float from, float to, bool includeStart) {
  const auto& clip = controller->states[static_cast<size_t>(state)].clip;
  if (!clip || clip->events.empty()) return;
  const float len = clip->Length();
  // The start is excluded and the end included, so an event on the border between two frames fires
  // in the first one only. When time runs backwards, `to` is below `from` and nothing passes.
  auto passes = [&](float t) { return (t > from || (includeStart && t >= from)) && t <= to; };
  std::vector<const AnimationEvent*> due;
  // A clip of no length goes this way too, which keeps the division below from a zero length.
  // Event times past the clip's end do not fire.
  if (!clip->loop || len <= 0.0f) {
    for (const auto& e : clip->events)
      if (passes(e.time) && e.time <= std::max(len, 0.0f)) due.push_back(&e);
  } else {
    // Each loop's events are shifted to the state's unwrapped time. For a 2 s clip going from 3.5
    // to 4.5, k runs from 1 to 2, and an event at 0.25 is tried at 2.25, which fails, and at 4.25,
    // which fires.
    const long first = static_cast<long>(std::floor(from / len));
    const long last = std::min(static_cast<long>(std::floor(to / len)), first + 100);  // a huge step fires each loop once at most 100 times
    for (long k = first; k <= last; ++k)
      for (const auto& e : clip->events)
        if (passes(static_cast<float>(k) * len + e.time)) due.push_back(&e);
  }
  const auto shared = controller;  // a receiver may swap the controller (the clip stays alive with it)
  for (const AnimationEvent* e : due) {
    if (!gameObject().SendMessage(e->functionName, e->argument))
      WarnOnce("animation event '" + e->functionName + "' on '" + gameObject().name + "' has no receiver");
    if (_state != state || controller != shared) break;  // a receiver moved the animator on
  }
}

void Animator::Tick(float dt) {
  EnsureReady();
  if (!controller || _state < 0) return;
  dt *= speed;
  // Kept because an event receiver may call Play; the comparison further down then skips the
  // transition search for this frame.
  const int state = _state;
  const float from = _time;
  _time += dt * controller->states[static_cast<size_t>(state)].speed;
  const bool includeStart = _pendingEnterEvents;
  // Cleared before the events go out, so that a receiver calling Play can set it again for the
  // state it enters.
  _pendingEnterEvents = false;
  FireEvents(state, from, _time, includeStart);
  // A receiver may have removed the controller or rebound to one without states.
  if (!controller || _state < 0) return;

  // The state being left keeps playing at its own speed but fires no events. The blend itself runs
  // on the animator's speed alone, not on either state's.
  if (_prevState >= 0) {
    _prevTime += dt * controller->states[static_cast<size_t>(_prevState)].speed;
    _blendElapsed += dt;
    if (_blendElapsed >= _blendDuration) _prevState = -1;
  }
  // No transition starts while a blend runs, so at most two states are ever mixed. The frame that
  // ends a blend may already take the next one.
  if (_prevState < 0 && _state == state) {
    const AnimatorTransition* taken = nullptr;
    const std::string current = GetCurrentStateName();
    for (int pass = 0; pass < 2 && !taken; ++pass)
      for (const AnimatorTransition& t : controller->transitions) {
        const bool any = t.from.empty();
        // Pass 0 keeps the transitions with an empty `from`, pass 1 those that name the current
        // state.
        if ((pass == 0) != any || (!any && t.from != current)) continue;
        if (any && !t.canTransitionToSelf && t.to == current) continue;
        // A transition to an unknown state is passed over here, before it can use up triggers or
        // hide a later one that holds.
        if (controller->FindState(t.to) < 0 || !Holds(t)) continue;
        taken = &t;
        break;
      }
    if (taken) {
      // Only the taken transition clears its triggers; a trigger that led nowhere stays set until
      // one uses it or ResetTrigger is called.
      for (const AnimatorCondition& c : taken->conditions) {
        const int i = Param(c.parameter);
        if (i >= 0 && controller->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
          _values[static_cast<size_t>(i)] = 0.0f;
      }
      // The new state starts at 0; time left over from this step is not carried into it.
      Enter(controller->FindState(taken->to), 0.0f, taken->duration);
    }
  }
  // Runs after the transition, so a state entered without a blend shows its first values in this
  // same frame.
  Apply();
}

// A state without a clip adds no samples, so the properties keep what was last written. The
// samples point into the clip and must not outlive it.
void Animator::SampleState(int state, float time, std::vector<Sample>& out) const {
  const auto& clip = controller->states[static_cast<size_t>(state)].clip;
  if (!clip) return;
  const float t = clip->WrapTime(time);
  for (const auto& b : clip->curves)
    if (!b.curve.Empty()) out.push_back({&b, b.curve.Evaluate(t)});
}

// Returns the cached target while its object, and its component where the kind uses one, are still
// there. A Missing result never passes this test, so the search is repeated on each use and finds
// a child or component added later.
Animator::Resolved& Animator::Resolve(const AnimationCurveBinding& b) {
  auto& slot = (*_resolved)[&b];
  if (slot && slot->object && (slot->kind == Resolved::Kind::Position || slot->kind == Resolved::Kind::Euler ||
                               slot->kind == Resolved::Kind::Scale || slot->kind == Resolved::Kind::Setter ||
                               slot->component))
    return *slot;
  slot = std::make_shared<Resolved>();
  Resolved& r = *slot;
  GameObject* target = &gameObject();
  if (!b.path.empty()) {
    Transform* t = transform().Find(b.path);
    target = t ? &t->gameObject() : nullptr;
  }
  if (!target) return r;
  r.object = target;
  const std::string_view prop = b.property;
  // Splits at the last dot: "_Color.r" gives the base "_Color" and channel 0. Without a dot the
  // channel is -1.
  const size_t dot = prop.rfind('.');
  const std::string_view base = dot == std::string_view::npos ? prop : prop.substr(0, dot);
  const int channel = dot == std::string_view::npos ? -1 : ChannelOf(prop.substr(dot + 1));
  // Transforms have three axes, so channel 3 is refused. A name that is none of the known ones
  // goes on to the searches below.
  if (b.component.empty() || b.component == "Transform") {
    if (channel >= 0 && channel < 3) {
      r.channel = channel;
      if (base == "localPosition") r.kind = Resolved::Kind::Position;
      if (base == "localEulerAngles" || base == "localRotation") r.kind = Resolved::Kind::Euler;
      if (base == "localScale") r.kind = Resolved::Kind::Scale;
      if (r.kind != Resolved::Kind::Missing) return r;
    }
  }
  // A registered setter comes before the components, so it hides a component of the same name.
  if (!b.component.empty() && AnimationProperties::Find(b.component)) {
    r.kind = Resolved::Kind::Setter;
    return r;
  }
  // The first AnimationTarget that matches is taken without asking whether it knows the property,
  // and listed fields are then not searched.
  for (const auto& c : target->Components())
    if (dynamic_cast<AnimationTarget*>(c.get()) && TypeMatches(*c, b.component)) {
      r.kind = Resolved::Kind::Target;
      r.component = c.get();
      return r;
    }
  for (const auto& c : target->Components()) {
    if (!TypeMatches(*c, b.component)) continue;
    // The whole name is tried first and accepted for single values only; a vector or colour needs
    // the channel, found by the shorter name below.
    FieldFinder whole(prop);
    c->Fields(whole);
    if (whole.address && (whole.kind == FieldKind::Float || whole.kind == FieldKind::Int || whole.kind == FieldKind::Bool)) {
      r.kind = Resolved::Kind::Field;
      r.component = c.get();
      r.field = whole.address;
      r.fieldKind = whole.kind;
      return r;
    }
    // Past this point the channel is from 0 to 3, which WriteField needs for indexing.
    if (channel < 0) continue;
    FieldFinder part(base);
    c->Fields(part);
    if (part.address && part.kind != FieldKind::Float && part.kind != FieldKind::Int && part.kind != FieldKind::Bool) {
      r.kind = Resolved::Kind::Field;
      r.component = c.get();
      r.field = part.address;
      r.fieldKind = part.kind;
      r.channel = channel;
      return r;
    }
  }
  WarnOnce("animation property '" + b.property + "' not found on '" + target->name + "'");
  return r;
}

void Animator::Apply() {
  std::map<Transform*, Pose> poses;
  for (const Sample& s : BlendedSamples()) ApplySample(s, poses);
  ApplyPoses(poses);
}

std::vector<Animator::Sample> Animator::BlendedSamples() const {
  std::vector<Sample> samples;
  SampleState(_state, _time, samples);
  if (_prevState >= 0 && _blendDuration > 0.0f) {
    std::vector<Sample> old;
    SampleState(_prevState, _prevTime, old);
    // With 0.1 s of a 0.4 s blend gone w is 0.25, so an old value of 10 and a new one of 20 give
    // 12.5.
    const float w = Clamp01(_blendElapsed / _blendDuration);
    // The two clips hold separate binding objects, so they are matched by their texts and not by
    // address.
    auto same = [](const AnimationCurveBinding* a, const AnimationCurveBinding* b) {
      return a->path == b->path && a->component == b->component && a->property == b->property;
    };
    // A curve found only in the new clip gets no partner and counts in full from the first frame.
    for (Sample& s : samples)
      for (const Sample& o : old)
        if (same(s.binding, o.binding)) s.value = LerpUnclamped(o.value, s.value, w);
    // A curve found only in the old clip is written unblended until the blend ends; after that its
    // property keeps the last value.
    for (const Sample& o : old)
      if (std::none_of(samples.begin(), samples.end(), [&](const Sample& s) { return same(s.binding, o.binding); }))
        samples.push_back(o);
  }
  return samples;
}

void Animator::ApplySample(const Sample& s, std::map<Transform*, Pose>& poses) {
  Resolved& r = Resolve(*s.binding);
  GameObject* target = r.object.Get();
  if (!target) return;
  switch (r.kind) {
    case Resolved::Kind::Missing: break;
    case Resolved::Kind::Position:
      poses[&target->transform()].position[r.channel] = s.value;
      poses[&target->transform()].p[r.channel] = true;
      break;
    case Resolved::Kind::Euler:
      poses[&target->transform()].euler[r.channel] = s.value;
      poses[&target->transform()].e[r.channel] = true;
      break;
    case Resolved::Kind::Scale:
      poses[&target->transform()].scale[r.channel] = s.value;
      poses[&target->transform()].s[r.channel] = true;
      break;
    case Resolved::Kind::Setter:
      // Looked up at each write, since the setter may have been unregistered after the binding was
      // resolved.
      if (const auto* setter = AnimationProperties::Find(s.binding->component))
        (*setter)(*target, s.binding->property, s.value);
      break;
    case Resolved::Kind::Target:
      if (auto* t = dynamic_cast<AnimationTarget*>(r.component.Get()))
        t->SetAnimatedFloat(s.binding->component, s.binding->property, s.value);
      break;
    case Resolved::Kind::Field: {
      // The field lies inside the component, so it must not be touched once that is gone.
      if (!r.component) break;
      WriteField(r, s.value);
      break;
    }
  }
}

void Animator::WriteField(const Resolved& r, float value) {
  switch (r.fieldKind) {
    case FieldKind::Float: *static_cast<float*>(r.field) = value; break;
    case FieldKind::Int: *static_cast<int*>(r.field) = static_cast<int>(std::lround(value)); break;
    // Blending from false to true flips the field once the weight passes one half.
    case FieldKind::Bool: *static_cast<bool*>(r.field) = value > 0.5f; break;
    case FieldKind::Vec2:
      // A channel the vector does not have, such as "z" here, is dropped.
      if (r.channel < 2) (*static_cast<Vec2*>(r.field))[r.channel] = value;
      break;
    case FieldKind::Vec3:
      if (r.channel < 3) (*static_cast<Vec3*>(r.field))[r.channel] = value;
      break;
    case FieldKind::Vec4: (*static_cast<Vec4*>(r.field))[r.channel] = value; break;
    case FieldKind::Color: {
      Color& c = *static_cast<Color*>(r.field);
      float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
      *channels[r.channel] = value;
      break;
    }
    case FieldKind::None: break;
  }
}

void Animator::ApplyPoses(const std::map<Transform*, Pose>& poses) {
  for (const auto& [t, pose] : poses) {
    if (pose.p[0] || pose.p[1] || pose.p[2]) {
      // Starts from the present value, so that axes without a curve stay as they are.
      Vec3 v = t->LocalPosition();
      for (int i = 0; i < 3; ++i)
        if (pose.p[i]) v[i] = pose.position[i];
      t->SetLocalPosition(v);
    }
    if (pose.e[0] || pose.e[1] || pose.e[2]) {
      // Unkeyed angles are read back once; keyed ones are used as written, so that
      // angles past 360 or below 0 keep turning the way the clip means.
      Vec3 v = (pose.e[0] && pose.e[1] && pose.e[2]) ? Vec3{0.0f} : t->LocalEulerAngles();
      for (int i = 0; i < 3; ++i)
        if (pose.e[i]) v[i] = pose.euler[i];
      t->SetLocalEulerAngles(v);
    }
    if (pose.s[0] || pose.s[1] || pose.s[2]) {
      Vec3 v = t->LocalScale();
      for (int i = 0; i < 3; ++i)
        if (pose.s[i]) v[i] = pose.scale[i];
      t->SetLocalScale(v);
    }
  }
}

}  // namespace engine
