/*
 * Stores the main camera once, on creation; a later change of main camera is not followed until
 * another instance awakes.
 */
#include "game/core/CameraInstance.h"

#include "engine/render/Camera.h"

void CameraInstance::Awake() { _mainCamera = engine::Camera::Main(); }
