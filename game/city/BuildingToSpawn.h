#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"

/// A building template that knows its footprint, for the type-driven scatter.
class BuildingToSpawn : public engine::Behaviour {
 public:
  /// Half-size of the footprint along x and along z.
  engine::Vec2 _dimensions{1.0f, 1.0f};

  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("_dimensions", _dimensions);
  }
};
