/*
 * Runs coroutines and delayed calls for a scene. Start takes a routine to its first wait; later
 * passes go through Resume, which tests the innermost coroutine's wait and lets Step continue it.
 * While _depth is above zero, ended or stopped entries are only flagged, and Compact frees their
 * frames afterwards, so a routine can stop itself while its own frame is executing.
 * InvokeScheduler works separately on game time and drops finished or cancelled calls at the end
 * of Run.
 */
#include "engine/scene/Routine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace detail {
std::int64_t CurrentFrameStamp() { return Time::FrameCount(); }
std::int64_t CurrentFixedStamp() { return Time::FixedStepCount(); }
double CurrentGameTime() { return Time::GameTime(); }
double CurrentRealTime() { return Time::RealtimeSinceStartup(); }
}  // namespace detail

// An empty Routine counts as ready, so awaiting it goes straight on and await_suspend is not
// reached with a null handle.
bool Routine::ChildAwaiter::await_ready() const noexcept { return !child; }

bool Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  // A child runs at once up to its first wait, like a routine started directly.
  child.resume();
  if (child.done()) {
    // The child's frame is about to go, so its error moves to the parent's promise, where Step
    // logs it once the parent ends.
    if (child.promise().error) parent.promise().error = child.promise().error;
    child.destroy();
    return false;
  }
  parent.promise().wait = RoutineWait::Child;
  parent.promise().child = child;
  return true;
}

RoutineScheduler::~RoutineScheduler() { StopAll(); Compact(); }

static void ReportError(const std::exception_ptr& e, const Ref<Behaviour>& owner) {
  std::string where = owner ? owner->gameObject().name : std::string("<destroyed>");
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Log::Error("routine on '" + where + "' failed: " + ex.what());
  } catch (...) {
    Log::Error("routine on '" + where + "' failed");
  }
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  if (!routine.Valid()) return {};
  Entry entry{++_nextId, Ref<Behaviour>(owner), routine.Release()};
  const RoutineHandle handle{entry.id};
  _entries.push_back(entry);
  // Run to the first wait now; the entry may move while it runs, so look it up by id.
  ++_depth;
  const size_t index = _entries.size() - 1;
  // Step gets a copy because a nested Start can grow _entries and leave a reference into it
  // dangling.
  Entry copy = _entries[index];
  const bool alive = Step(copy);
  for (auto& e : _entries)
    if (e.id == copy.id) {
      // Set only when the routine ended: a Stop made while it ran is already on the stored entry
      // and must not be overwritten.
      if (!alive) e.stopped = true;
      break;
    }
  --_depth;
  Compact();
  return handle;
}

// Resumes the deepest child, then climbs for as long as coroutines end. With root A awaiting B and
// B awaiting C, the end of C resumes B, and A goes on only if B ends too. An ended root is left
// for Compact to free.
bool RoutineScheduler::Step(Entry& entry) {
  // Find the innermost running coroutine.
  Routine::Handle h = entry.root;
  while (h.promise().child) h = h.promise().child;
  h.promise().wait = RoutineWait::None;
  h.resume();
  for (;;) {
    auto& p = h.promise();
    if (!h.done()) return true;
    if (p.error) ReportError(p.error, entry.owner);
    if (h == entry.root) return false;
    // A child ended: its parent continues in the same pass.
    Routine::Handle parent = entry.root;
    while (parent.promise().child != h) parent = parent.promise().child;
    // The link is cleared first, since a promise destroys the child it still holds and the frame
    // would be freed twice.
    parent.promise().child = {};
    h.destroy();
    h = parent;
    h.promise().wait = RoutineWait::None;
    h.resume();
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : _entries)
    if (e.id == handle.id) e.stopped = true;
  Compact();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  for (auto& e : _entries)
    if (e.owner.Get() == owner || !e.owner) e.stopped = true;
  Compact();
}

void RoutineScheduler::StopAll() {
  for (auto& e : _entries) e.stopped = true;
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (auto& e : _entries)
    if (e.id == handle.id) return !e.stopped;
  return false;
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::ResumeFrame() {
  Resume(RoutineWait::NextFrame);
}
void RoutineScheduler::ResumeFixedStep() { Resume(RoutineWait::FixedStep); }
void RoutineScheduler::ResumeEndOfFrame() { Resume(RoutineWait::EndOfFrame); }

void RoutineScheduler::Resume(RoutineWait kind) {
  ++_depth;
  const std::int64_t frame = detail::CurrentFrameStamp();
  const std::int64_t fixedStamp = detail::CurrentFixedStamp();
  const double now = detail::CurrentGameTime();
  const double realNow = detail::CurrentRealTime();
  // The bound is taken once, so routines started during the pass are not resumed by it. Indexes
  // stay valid because Compact removes nothing while _depth is above zero.
  const size_t count = _entries.size();
  for (size_t i = 0; i < count; ++i) {
    if (_entries[i].stopped) continue;
    if (!_entries[i].owner) {
      _entries[i].stopped = true;
      continue;
    }
    Routine::Handle h = _entries[i].root;
    while (h.promise().child) h = h.promise().child;
    const auto& p = h.promise();
    bool ready = false;
    if (kind == RoutineWait::NextFrame) {
      // The frame pass also serves timed waits and conditions.
      switch (p.wait) {
        // The stamp test pushes a wait into a later frame: one made in frame 10 is ready in frame
        // 11 at the earliest, even with zero seconds.
        case RoutineWait::NextFrame: ready = p.stamp < frame; break;
        case RoutineWait::Seconds: ready = p.stamp < frame && now >= p.until - 1e-7; break;
        case RoutineWait::RealSeconds: ready = p.stamp < frame && realNow >= p.until - 1e-7; break;
        case RoutineWait::Condition: ready = p.stamp < frame && p.condition && p.condition(); break;
        default: break;
      }
    } else if (kind == RoutineWait::FixedStep) {
      ready = p.wait == RoutineWait::FixedStep && p.stamp < fixedStamp;
    } else if (kind == RoutineWait::EndOfFrame) {
      ready = p.wait == RoutineWait::EndOfFrame;
    }
    if (!ready) continue;
    Entry copy = _entries[i];
    const bool alive = Step(copy);
    if (!alive) _entries[i].stopped = true;
  }
  --_depth;
  Compact();
}

void RoutineScheduler::Compact() {
  if (_depth > 0) return;
  // Destroying a frame runs destructors of its locals, which may start or stop routines.
  std::vector<Routine::Handle> dead;
  std::erase_if(_entries, [&](const Entry& e) {
    if (!e.stopped) return false;
    dead.push_back(e.root);
    return true;
  });
  // These handles have already left _entries, so a destructor that calls back into the scheduler
  // cannot free them again. Destroying a root also destroys its awaited child through the promise.
  for (auto h : dead) h.destroy();
}

void InvokeScheduler::Add(Behaviour* owner, std::function<void()> action, float delay, float repeat) {
  _calls.push_back({Ref<Behaviour>(owner), owner, Time::GameTime() + static_cast<double>(delay), repeat,
                    std::move(action)});
}

void InvokeScheduler::Cancel(const Behaviour* owner) {
  // Only flags the calls, because Run may be holding indexes into _calls.
  for (auto& c : _calls)
    if (c.key == owner) c.cancelled = true;
}

bool InvokeScheduler::Has(const Behaviour* owner) const {
  for (auto& c : _calls)
    if (c.key == owner && !c.cancelled && c.owner) return true;
  return false;
}

void InvokeScheduler::Run() {
  const double now = Time::GameTime();
  // Calls added while running wait for the next pass; run due ones in the order they fall due.
  std::vector<size_t> due;
  for (size_t i = 0; i < _calls.size(); ++i)
    if (!_calls[i].cancelled && _calls[i].due <= now + 1e-7) due.push_back(i);
  std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return _calls[a].due < _calls[b].due; });
  for (size_t index : due) {
    if (_calls[index].cancelled || !_calls[index].owner) {
      _calls[index].cancelled = true;
      continue;
    }
    auto action = _calls[index].action;  // the vector may grow inside
    if (_calls[index].repeat > 0.0f) {
      _calls[index].due += _calls[index].repeat;
      // Missed repeats are dropped, not caught up. With due 1.0 and repeat 0.5, a pass at 1.2 sets
      // 1.5; a pass at 3.0 also gets 1.5, which is already past, so the next call is set to 3.5.
      if (_calls[index].due <= now) _calls[index].due = now + _calls[index].repeat;
    } else {
      _calls[index].cancelled = true;
    }
    action();
  }
  std::erase_if(_calls, [](const Call& c) { return c.cancelled || !c.owner; });
}

}  // namespace engine
