#pragma once
#include <utility>

namespace engine {

/// Holds state that belongs to one live instance only (backend handles, caches):
/// copying a component leaves the copy's value default-constructed.
template <class T>
class Unshared {
 public:
  Unshared() = default;
  Unshared(const Unshared&) {}
  Unshared& operator=(const Unshared&) { return *this; }
  Unshared(Unshared&&) = delete;

  T& operator*() { return _value; }
  const T& operator*() const { return _value; }
  T* operator->() { return &_value; }
  const T* operator->() const { return &_value; }
  T& Get() { return _value; }
  const T& Get() const { return _value; }

 private:
  T _value{};
};

}  // namespace engine
