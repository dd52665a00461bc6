/*
 * Adds the light to the render module while it is enabled and names its own fields for visitors.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderModule.h"

namespace engine {

void Light::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("type", type);
  v("color", color);
  v("intensity", intensity);
}

void Light::OnEnable() { RenderModule::Get().AddLight(*this); }
void Light::OnDisable() { RenderModule::Get().RemoveLight(*this); }

}  // namespace engine
