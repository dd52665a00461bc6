/*
 * Holds one ambient colour for the whole process, starting at the default that Reset brings back.
 */
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {
constexpr Color DefaultAmbient{0.42f, 0.44f, 0.5f, 1.0f};
Color g_ambient = DefaultAmbient;
}  // namespace

Color RenderSettings::AmbientLight() { return g_ambient; }
void RenderSettings::SetAmbientLight(const Color& color) { g_ambient = color; }
void RenderSettings::Reset() { g_ambient = DefaultAmbient; }

}  // namespace engine
