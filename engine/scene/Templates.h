#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

/// Named template builders. Each builds its object tree once, in the template store,
/// and game code clones it from there.
class Templates {
 public:
  using Builder = std::function<GameObject&(Scene& store)>;

  static void Register(const std::string& name, Builder builder);
  /// The built template, building it on first use; null when none is registered.
  static GameObject* Find(const std::string& name);
  /// Like Find, but a missing template is a programming error and throws.
  static GameObject& Get(const std::string& name);
  /// Builds every registered template (start-up).
  static void BuildAll();
  static std::vector<std::string> Names();
  /// Forgets the built objects (not the builders); they are rebuilt on next use.
  static void Reset();
};

}  // namespace engine
