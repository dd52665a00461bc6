/*
 * Turns a BackdropLook into the ambient light, a tagged main camera, a sun and a sky dome. The
 * ambient light is set through a static call, not on the scene object, so the next scene built
 * this way replaces it.
 */
#include "content/scenes/Backdrop.h"

#include <memory>

#include "content/art/MeshShapes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"

void BuildBackdrop(engine::Scene& scene, const BackdropLook& look) {
  engine::RenderSettings::SetAmbientLight(look.ambient);

  engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform().SetPosition(look.cameraPosition);
  cameraObject.transform().SetEulerAngles({look.cameraPitch, 0.0f, 0.0f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 40.0f;
  camera.farClipPlane = 900.0f;
  camera.backgroundColor = look.background;

  engine::GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetEulerAngles({look.sunPitch, look.sunYaw, 0.0f});
  auto& light = sun.AddComponent<engine::Light>();
  light.color = engine::Color(1.0f, 0.95f, 0.86f);
  light.intensity = look.sunIntensity;

  auto sky = std::make_shared<engine::Material>("Sky");
  sky->SetColor("_Color1", look.skyLow);
  sky->SetColor("_Color2", look.skyHigh);
  sky->SetFloat("_Cloud_Density", look.cloudDensity);
  // The dome's 600 must stay inside the camera's far plane of 900, with room for a camera standing
  // back from the centre. Sinking it by 30 puts its rim below ground level.
  MeshShapes::MeshObject(scene, "Sky", MeshShapes::DomeMesh(600.0f, 48, 16), sky, {0.0f, -30.0f, 0.0f});
}
