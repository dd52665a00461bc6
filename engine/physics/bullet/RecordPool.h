#pragma once
// Storage for the backend's per-component records. Internal to the backend.
#include <deque>
#include <vector>

namespace engine::detail {

/// Owns records of one kind for the whole run. `Take` hands out a fresh record (a
/// returned one when there is one, at a stable address); `Give` resets it, which frees
/// whatever it owned (its Bullet objects), and keeps it for the next `Take`.
template <class T>
class RecordPool {
 public:
  T& Take() {
    if (_free.empty()) return _records.emplace_back();
    T* record = _free.back();
    _free.pop_back();
    return *record;
  }
  void Give(T& record) {
    record = T{};
    _free.push_back(&record);
  }
  size_t InUse() const { return _records.size() - _free.size(); }

 private:
  std::deque<T> _records;
  std::vector<T*> _free;
};

}  // namespace engine::detail
