#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Joint;
}

/// The joints that hold an object to its neighbours, so a portal can cut it loose.
class JointsConnected : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Joint>> _joints;

  /// Deletes every joint but the first, from the last down.
  void ClearConnections();

  void Fields(engine::FieldVisitor& v) override;
};
