/*
 * Keeps the scene's portal pair and opens one of them per call, switching to the other for the
 * next.
 */
#include "game/weapons/beams/PortalController.h"

#include "game/weapons/beams/Portal.h"

void PortalController::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_portal0", _portal[0]);
  v("_portal1", _portal[1]);
  v("_portalIndex", _portalIndex);
}

void PortalController::Awake() { Controller = this; }

void PortalController::OnDestroy() {
  if (Controller.Get() == this) Controller = nullptr;
}

void PortalController::ActivatePortal(const engine::Vec3& pos) {
  // Brings a stored index outside 0 and 1 back into range before it is used on the array.
  if (_portalIndex < 0 || _portalIndex > 1) _portalIndex = 0;
  if (Portal* portal = _portal[static_cast<size_t>(_portalIndex)].Get()) portal->EnablePortal(pos);
  _portalIndex = _portalIndex >= 1 ? 0 : _portalIndex + 1;
}
