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
///
/// Every number has a range, and a value outside it is refused with a warning (the field
/// keeps its value): a field's own range when the game declared one with SetRange (counts
/// that drive loops, such as a cluster bomb's bomblets), else -1000000 to 1000000 for real
/// numbers and the whole range of a 32-bit integer for whole ones (layer masks use all of it).
/// Whole-number fields take only whole numbers, so 4294967297 is refused instead of wrapping.
class TuningOverrides {
 public:
  /// Replaces the overrides with those of `jsonText`; false with `error` set when the text
  /// is not an object of objects of objects.
  static bool Load(const std::string& jsonText, std::string& error);
  /// Loads a file; a missing file means no overrides and is not an error.
  static bool LoadFile(const std::string& path, std::string& error);
  static void Clear();
  /// Declares the range of `field` on components of class `componentType` ("Clusterbomb").
  static void SetRange(const std::string& componentType, const std::string& field, double low, double high);
  /// The range of a field without a declared one.
  static constexpr double DefaultLimit = 1'000'000.0;
  /// Applies the overrides of `templateName` to its tree; returns how many fields changed.
  static int Apply(const std::string& templateName, GameObject& root);
  /// The class name that keys a component: "Bomb", "engine::Rigidbody".
  static std::string ComponentTypeName(const class Component& component);
};

}  // namespace engine
