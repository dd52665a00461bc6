#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Keeps a subscription alive; dropping it unsubscribes.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
  Subscription(Subscription&& o) noexcept : _unsubscribe(std::move(o._unsubscribe)) { o._unsubscribe = nullptr; }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      _unsubscribe = std::move(o._unsubscribe);
      o._unsubscribe = nullptr;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (_unsubscribe) {
      auto f = std::move(_unsubscribe);
      _unsubscribe = nullptr;
      f();
    }
  }
  bool Active() const { return static_cast<bool>(_unsubscribe); }

 private:
  std::function<void()> _unsubscribe;
};

/// A list of handlers called in subscription order. Handlers may subscribe or
/// unsubscribe while it is being invoked; ones added during an invoke wait for the next.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : _state(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    const int id = ++_state->nextId;
    _state->slots.push_back({id, std::move(handler)});
    std::weak_ptr<State> weak = _state;
    return Subscription([weak, id] {
      if (auto s = weak.lock()) {
        for (auto& slot : s->slots)
          if (slot.id == id) slot.handler = nullptr;
        s->dirty = true;
        s->Compact();
      }
    });
  }

  void Invoke(Args... args) {
    auto keep = _state;  // an invoked handler may drop the event's owner
    ++keep->depth;
    const size_t count = keep->slots.size();
    for (size_t i = 0; i < count && i < keep->slots.size(); ++i) {
      if (keep->slots[i].handler) {
        auto handler = keep->slots[i].handler;  // the slot may be cleared from inside
        handler(args...);
      }
    }
    --keep->depth;
    keep->Compact();
  }

  size_t Count() const {
    size_t n = 0;
    for (auto& s : _state->slots)
      if (s.handler) ++n;
    return n;
  }
  void Clear() {
    for (auto& s : _state->slots) s.handler = nullptr;
    _state->dirty = true;
    _state->Compact();
  }

 private:
  struct Slot {
    int id;
    Handler handler;
  };
  struct State {
    std::vector<Slot> slots;
    int nextId = 0;
    int depth = 0;
    bool dirty = false;
    void Compact() {
      if (depth > 0 || !dirty) return;
      std::erase_if(slots, [](const Slot& s) { return !s.handler; });
      dirty = false;
    }
  };
  std::shared_ptr<State> _state;
};

}  // namespace engine
