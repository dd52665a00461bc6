#pragma once
#include "engine/scene/Component.h"

namespace engine {

/// Overrides the size a layout group gives its object; negative values are unset.
/// `flexible` sizes share out the space left over, in proportion, when the group
/// controls that axis.
class LayoutElement final : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
