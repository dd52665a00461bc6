#pragma once
#include <array>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class Portal;

/// Opens the scene's two portals in turn (0, 1, 0, 1, ...): each firing moves the older one.
class PortalController : public engine::Behaviour {
 public:
  /// The scene's controller.
  static inline engine::Ref<PortalController> Controller;

  // Set on the scene object.
  std::array<engine::Ref<Portal>, 2> _portal;
  /// The portal to open next.
  int _portalIndex = 0;

  void ActivatePortal(const engine::Vec3& pos);

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
};
