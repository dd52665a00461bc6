#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Unshared.h"

namespace engine {
class Transform;
}

namespace Orvane::Localisation {

/// Lays a row of interface elements out the other way round while the language reads right
/// to left: what stood on the left stands on the right, and back when the language changes
/// again.
class UIRightToLeftMirror : public engine::Behaviour {
 public:
  /// Swaps left and right of every rectangle under `root` (not `root` itself): anchors, pivot
  /// and position. Sliders fill from the other end; plain texts take the mirrored alignment
  /// (localised ones mirror their own right-to-left copy).
  static void MirrorChildren(engine::Transform& root);

  bool Mirrored() const { return _mirrored; }
  /// Mirrors when the current language's direction differs from the layout's.
  void Follow();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _mirrored = false;
  engine::Unshared<engine::Subscription> _languageChanged;
};

}  // namespace Orvane::Localisation
