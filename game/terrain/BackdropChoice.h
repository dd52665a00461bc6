#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

/// The far backdrop behind the city, one object per background choice (0 open sky, far
/// hills, a far skyline), each built of silhouette layers. Shows the stored "Background"
/// when it starts and whichever the background buttons pick after that.
class BackdropChoice : public engine::Behaviour {
 public:
  // Set on the scene object.
  std::vector<engine::Ref<engine::GameObject>> _choices;

  /// Shows choice `index` alone; an index without an object shows none.
  void Show(int index);
  int Shown() const { return _shown; }

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

 private:
  int _shown = -1;
};
