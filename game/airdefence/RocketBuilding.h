#pragma once
#include "engine/scene/Behaviour.h"

/// The rocket standing on its launch pad: once the gravity beam has grabbed it, carrying it
/// out of every camera's view unlocks BLAST_OFF.
class RocketBuilding : public engine::Behaviour {
 public:
  /// Set by the gravity beam when it grabs the rocket.
  bool GravityGrabbed = false;

  void Fields(engine::FieldVisitor& v) override;
  void OnBecameInvisible() override;
};
