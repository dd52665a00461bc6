#pragma once
#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

/// Type-erased part of a handle, so that cloning can redirect any handle.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* o) : _cell(o ? o->Cell() : nullptr) {}

  Object* RawObject() const { return _cell ? _cell->object : nullptr; }
  void Reset() { _cell.reset(); }
  /// Points the handle at another object of a compatible type (clone redirection).
  void Retarget(const Object* o) { _cell = o ? o->Cell() : nullptr; }
  bool SameTarget(const RefBase& o) const { return RawObject() == o.RawObject(); }

 protected:
  std::shared_ptr<ObjectCell> _cell;
};

/// A weak handle to a game object or component; reads null once the target is destroyed.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(Upcast(target)) {}
  Ref(T& target) : RefBase(Upcast(&target)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : RefBase(Upcast(static_cast<T*>(other.Get()))) {}

  T* Get() const {
    Object* o = RawObject();
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  static const Object* Upcast(T* p) { return p; }
};

}  // namespace engine
