/*
 * Picks a starting level, then applies, saves and draws it. Awake and each click both end in
 * ChangeGraphics, so the render settings, the stored value and the dots change together.
 */
#include "game/framework/Graphics/Graphics.h"

#include "engine/platform/Device.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Image.h"

namespace Orvane::Graphics {

void Graphics::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_dots", _dots);
  v("_graphicsLevel", _graphicsLevel);
}

void Graphics::Awake() {
  // A stored choice wins over the shader check; when neither applies, the level set on the scene
  // object stays.
  if (engine::KeyValueStore::HasKey(ResolutionKey))
    _graphicsLevel = engine::KeyValueStore::GetInt(ResolutionKey, _graphicsLevel);
  else if (engine::Device::ShaderLevel() <= LowShaderLevel)
    _graphicsLevel = 0;
  ChangeGraphics();
}

void Graphics::ChangeGraphics() {
  // Below 0 the render scale is left as it is; 2 and above is the high-spec look.
  if (_graphicsLevel == 0)
    engine::GraphicsSettings::SetRenderScale(0.5f);
  else if (_graphicsLevel >= 1)
    engine::GraphicsSettings::SetRenderScale(1.0f);
  engine::GraphicsSettings::SetHdr(_graphicsLevel >= 2);

  engine::KeyValueStore::SetInt(ResolutionKey, _graphicsLevel);
  engine::KeyValueStore::Save();

  // Compared as signed numbers: level 1 fills dots 0 and 1, and a level of -1 would fill none.
  for (size_t i = 0; i < _dots.size(); ++i)
    if (engine::Image* dot = _dots[i].Get())
      dot->sprite = _graphicsLevel < static_cast<int>(i) ? _hollowDot : _filledDot;
}

void Graphics::GraphicsClicked() {
  ++_graphicsLevel;
  if (_graphicsLevel >= static_cast<int>(_dots.size())) _graphicsLevel = 0;
  ChangeGraphics();
}

}  // namespace Orvane::Graphics
