#pragma once
#include <memory>

namespace engine {

class Object;

/// Shared between an object and every handle to it; cleared when the object dies.
struct ObjectCell {
  Object* object = nullptr;
};

/// Base of everything a `Ref` can point at: game objects and components.
/// A copy is a new object with its own identity.
class Object {
 public:
  Object() : _cell(std::make_shared<ObjectCell>(ObjectCell{this})) {}
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { _cell->object = nullptr; }

  const std::shared_ptr<ObjectCell>& Cell() const { return _cell; }

 private:
  std::shared_ptr<ObjectCell> _cell;
};

}  // namespace engine
