#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

/// Walks the fields of a component. Cloning uses it to redirect handles into the
/// copied tree; the inspector and the tuning overrides read and write values with it.
/// Components list every field once: `void Fields(FieldVisitor& v) override { v("_speed", _speed); }`.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Visit(const char*, bool&) {}
  virtual void Visit(const char*, int&) {}
  virtual void Visit(const char*, float&) {}
  virtual void Visit(const char*, std::string&) {}
  virtual void Visit(const char*, Vec2&) {}
  virtual void Visit(const char*, Vec3&) {}
  virtual void Visit(const char*, Vec4&) {}
  virtual void Visit(const char*, Quat&) {}
  virtual void Visit(const char*, Color&) {}
  virtual void Visit(const char*, Curve&) {}
  virtual void VisitRef(const char*, RefBase&) {}

  template <class T>
  void operator()(const char* name, T& value) {
    if constexpr (std::is_base_of_v<RefBase, T>) {
      VisitRef(name, value);
    } else if constexpr (std::is_enum_v<T>) {
      int asInt = static_cast<int>(value);
      Visit(name, asInt);
      value = static_cast<T>(asInt);
    } else if constexpr (std::is_same_v<T, double>) {
      float f = static_cast<float>(value);
      Visit(name, f);
      value = f;
    } else if constexpr (IsVector<T>::value) {
      for (auto& element : value) (*this)(name, element);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, int>) {
      int asInt = static_cast<int>(value);
      Visit(name, asInt);
      value = static_cast<T>(asInt);
    } else {
      Visit(name, value);
    }
  }

 private:
  template <class T>
  struct IsVector : std::false_type {};
  template <class T, class A>
  struct IsVector<std::vector<T, A>> : std::true_type {};
};

}  // namespace engine
