#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class Behaviour;

/// What a suspended routine waits for.
enum class RoutineWait { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Condition, Child };

/// A timed routine: a C++20 coroutine started by a behaviour with `StartCoroutine`.
///   Routine Blink() { for (;;) { Toggle(); co_await WaitSeconds(0.5f); } }
/// It may also `co_await` another Routine, which runs to its end first.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;          // Seconds and RealSeconds
    std::int64_t stamp = 0;      // frame or physics step the wait was made in
    std::function<bool()> condition;
    std::coroutine_handle<promise_type> child;  // owned while awaited
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    ~promise_type() {
      if (child) child.destroy();
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  Handle Release() { return std::exchange(_handle, {}); }
  bool Valid() const { return static_cast<bool>(_handle); }

  /// Awaiting a routine runs it as a child until it ends.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept;
    bool await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  Handle _handle;
};

/// Identifies a started routine so it can be stopped.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
std::int64_t CurrentFrameStamp();
std::int64_t CurrentFixedStamp();
double CurrentGameTime();
double CurrentRealTime();
}  // namespace detail

/// Resumes in the next frame, after the frame steps.
struct NextFrame : detail::WaitBase {
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait::NextFrame;
    h.promise().stamp = detail::CurrentFrameStamp();
  }
};

/// Resumes once `seconds` of game time (scaled) have passed.
struct WaitSeconds : detail::WaitBase {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait::Seconds;
    h.promise().until = detail::CurrentGameTime() + seconds;
    h.promise().stamp = detail::CurrentFrameStamp();
  }
};

/// Resumes once `seconds` of real (unscaled) time have passed.
struct WaitRealSeconds : detail::WaitBase {
  float seconds;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait::RealSeconds;
    h.promise().until = detail::CurrentRealTime() + seconds;
    h.promise().stamp = detail::CurrentFrameStamp();
  }
};

/// Resumes after this frame has been rendered.
struct EndOfFrame : detail::WaitBase {
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait::EndOfFrame;
    h.promise().stamp = detail::CurrentFrameStamp();
  }
};

/// Resumes in the next physics step, after the behaviours' physics steps.
struct NextFixedStep : detail::WaitBase {
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait::FixedStep;
    h.promise().stamp = detail::CurrentFixedStamp();
  }
};

/// Resumes, checked once a frame, when `condition` holds.
struct WaitUntil : detail::WaitBase {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = RoutineWait::Condition;
    h.promise().condition = std::move(condition);
    h.promise().stamp = detail::CurrentFrameStamp();
  }
};

/// Resumes when `condition` stops holding.
inline WaitUntil WaitWhile(std::function<bool()> condition) {
  return WaitUntil([c = std::move(condition)] { return !c(); });
}

/// The running routines of one scene, resumed at the frame loop's points.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Behaviour* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour* owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

  /// Resume points of the frame loop.
  void ResumeFrame();
  void ResumeFixedStep();
  void ResumeEndOfFrame();

 private:
  struct Entry {
    std::uint64_t id;
    Ref<Behaviour> owner;
    Routine::Handle root;
    bool stopped = false;
  };
  void Resume(RoutineWait kind);
  /// Runs the innermost coroutine of the entry once; returns false when the whole routine ended.
  bool Step(Entry& entry);
  void Compact();

  std::vector<Entry> _entries;
  std::uint64_t _nextId = 0;
  int _depth = 0;
};

/// Delayed calls of one scene (Invoke and InvokeRepeating).
class InvokeScheduler {
 public:
  void Add(Behaviour* owner, std::function<void()> action, float delay, float repeat);
  void Cancel(const Behaviour* owner);
  bool Has(const Behaviour* owner) const;
  void Clear() { _calls.clear(); }
  /// Runs every call whose time has come (game time).
  void Run();

 private:
  struct Call {
    Ref<Behaviour> owner;
    const Behaviour* key;
    double due;
    float repeat;
    std::function<void()> action;
    bool cancelled = false;
  };
  std::vector<Call> _calls;
};

}  // namespace engine
