#pragma once
#include "engine/scene/Behaviour.h"
#include "game/core/SAMSiteMarker.h"

/// A SAM site placed with the city (layer 24, no body). Any blast that reaches it destroys
/// it, once. Sweeping, targeting and missiles come with the air defence.
class SAMSite : public engine::Behaviour, public SAMSiteMarker {
 public:
  /// False once destroyed.
  bool alive = true;

  /// Destroys the site once: counts it with the game controller and removes its object.
  void DestroyObject();

  void Fields(engine::FieldVisitor& v) override;
  /// Asks the game controller to list the sites of the scene again.
  void Start() override;
};
