#pragma once
#include "engine/scene/Behaviour.h"

/// The traffic of a stretch of street. A shattered block tied to it stops the spawning.
class CarManager : public engine::Behaviour {
 public:
  /// No new cars once set; set by a shattered block.
  bool StopSpawn = false;

  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("StopSpawn", StopSpawn);
  }
};
