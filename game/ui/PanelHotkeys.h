#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class HudLayout;

/// The number keys 1 to 9 press the first nine weapon buttons of the open weapon panel,
/// in reading order, as a tap would. Nothing happens while no panel is open; keys beyond
/// the panel's buttons, and buttons that are no weapon (the cities), are left alone.
class PanelHotkeys : public engine::Behaviour {
 public:
  // Set on the scene object.
  engine::Ref<HudLayout> _layout;

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
};
