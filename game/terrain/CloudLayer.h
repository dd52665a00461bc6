#pragma once
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
}

/// The clouds over the city, following the sky's active weather preset: as many of the
/// puffs as the preset's `_cloudCover` asks for (none on an airless moon), in its
/// `_cloudColour` (dark at night, grey under rain), drifting with its wind. Where the puffs
/// stand is drawn from the run's random generator when the scene starts, so each visit's
/// sky is its own; the generator is put back as it was, so the game's own draws are the
/// same with or without clouds. The sky's nuclear flash hides the whole cloud object, and this leaves
/// that alone.
class CloudLayer : public engine::Behaviour {
 public:
  // Set on the scene object.
  std::vector<engine::Ref<engine::GameObject>> _puffs;
  /// The box the puffs are spread over and wrap around in (centre and half-size, world).
  engine::Vec3 _centre{0.0f, 26.0f, 235.0f};
  engine::Vec3 _extents{90.0f, 3.5f, 15.0f};
  /// Metres a second of drift at full wind, and at no wind.
  float _windDrift = 2.5f;
  float _calmDrift = 0.3f;

  /// How many puffs show now.
  int Shown() const;
  /// The preset the clouds follow now, or -1 without a sky.
  int Following() const { return _preset; }

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  void Follow(int preset);

  int _preset = -2;
  engine::Color _colour = engine::Color::White();
  engine::Color _target = engine::Color::White();
  float _drift = 0.3f;
  /// Each puff's renderer, found once in Start (after the shuffle), in the order of `_puffs`.
  std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
};
