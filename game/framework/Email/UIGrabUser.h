#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace Orvane::Email {

/// Shows the device identifier ("id: {0}") for the player to quote to support.
class UIGrabUser : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> userIdText;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace Orvane::Email
