#pragma once

namespace engine {
class Transform;
}

namespace Orvane::Utilities {

/// Helpers for object hierarchies.
class TransformEx {
 public:
  /// Removes every child object of `container`. They are switched off at once, so a list
  /// filled again in the same frame never lays its new lines out among the old ones, and
  /// destroyed at the end of the frame.
  static void Clear(engine::Transform& container);
};

}  // namespace Orvane::Utilities
