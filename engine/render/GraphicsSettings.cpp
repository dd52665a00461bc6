/*
 * Holds three process-wide quality values behind static accessors; the two scales are clamped as
 * they are stored, so readers need no range check.
 */
#include "engine/render/GraphicsSettings.h"

#include "engine/base/Math.h"

namespace engine {
namespace {
float g_scale = 1.0f;
bool g_hdr = false;
float g_particleScale = 0.5f;
}  // namespace

float GraphicsSettings::RenderScale() { return g_scale; }
void GraphicsSettings::SetRenderScale(float scale) { g_scale = Clamp(scale, 0.25f, 2.0f); }
bool GraphicsSettings::Hdr() { return g_hdr; }
void GraphicsSettings::SetHdr(bool on) { g_hdr = on; }
float GraphicsSettings::ParticleScale() { return g_particleScale; }
void GraphicsSettings::SetParticleScale(float scale) { g_particleScale = Clamp(scale, 0.25f, 1.0f); }
// Repeats the starting values above, so a new default has to go in both places.
void GraphicsSettings::Reset() {
  g_scale = 1.0f;
  g_hdr = false;
  g_particleScale = 0.5f;
}

}  // namespace engine
