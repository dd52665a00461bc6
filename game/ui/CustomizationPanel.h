#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

/// Closes the weapons' customisation panels; closing them counts towards THE_ARTIST.
class CustomizationPanel : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> _panels;

  void HidePanels();

  void Fields(engine::FieldVisitor& v) override;
};
