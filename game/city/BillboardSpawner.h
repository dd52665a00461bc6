#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

/// May put up one animated billboard, five times in nine.
class BillboardSpawner : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> _billboards;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
};
