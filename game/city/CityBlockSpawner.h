#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

/// Fills a 5 x 5 grid of street blocks, 7 units apart, when it is created.
class CityBlockSpawner : public engine::Behaviour {
 public:
  static constexpr int GridSize = 5;
  static constexpr float CellSpacing = 7.0f;

  /// Street-block templates.
  std::vector<engine::Ref<engine::GameObject>> _nodes;

  /// Column a fastest, then row b; per cell draws the quarter turn, then the template.
  void NodeSpawner();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
};
