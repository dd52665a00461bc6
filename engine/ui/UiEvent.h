#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// The actions of an interface control (a button's click, a toggle's value change).
/// Unlike engine::Event it is copyable, so cloning a control keeps its wiring, as
/// builders set it up; listeners that must not follow a clone should capture Refs.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; the returned id removes it again.
  int AddListener(Listener listener) {
    _listeners.push_back({++_nextId, std::move(listener)});
    return _nextId;
  }
  void RemoveListener(int id) {
    for (auto& l : _listeners)
      if (l.id == id) l.fn = nullptr;
  }
  void RemoveAllListeners() {
    for (auto& l : _listeners) l.fn = nullptr;
  }
  int ListenerCount() const {
    int n = 0;
    for (auto& l : _listeners)
      if (l.fn) ++n;
    return n;
  }
  /// Calls listeners in the order they were added; ones added meanwhile wait for the next call.
  void Invoke(Args... args) {
    const size_t count = _listeners.size();
    ++_depth;
    for (size_t i = 0; i < count && i < _listeners.size(); ++i)
      if (auto fn = _listeners[i].fn) fn(args...);
    if (--_depth == 0) std::erase_if(_listeners, [](const Entry& e) { return !e.fn; });
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> _listeners;
  int _nextId = 0;
  int _depth = 0;
};

}  // namespace engine
