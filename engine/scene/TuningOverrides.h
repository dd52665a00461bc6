#pragma once
#include <string>

namespace engine {

class GameObject;

/// Designer overrides of template fields, applied to each template right after its
/// builder made it (content/tuning.json at start-up):
///
///   { "Nuke": { "Bomb": { "_explosionForce": 120 } },
///     "Crate": { "Lid:engine::Rigidbody": { "mass": 2.5 } } }
///
/// A template's entries are keyed by the component's class name, on the template's root
/// or, after "Child/Path:", on a descendant. Values are numbers, booleans, texts, or
/// arrays of 2 to 4 numbers for vectors, rotations (x, y, z, w) and colours. Anything that
/// does not match (template, object, component, field or type) is logged and skipped.
class TuningOverrides {
 public:
  /// Replaces the overrides with those of `jsonText`; false with `error` set when the text
  /// is not an object of objects of objects.
  static bool Load(const std::string& jsonText, std::string& error);
  /// Loads a file; a missing file means no overrides and is not an error.
  static bool LoadFile(const std::string& path, std::string& error);
  static void Clear();
  /// Applies the overrides of `templateName` to its tree; returns how many fields changed.
  static int Apply(const std::string& templateName, GameObject& root);
  /// The class name that keys a component: "Bomb", "engine::Rigidbody".
  static std::string ComponentTypeName(const class Component& component);
};

}  // namespace engine
