#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

/// A shader and the values of its named inputs. Renderers share materials; an object's
/// own instance is made on first write through its renderer (Renderer::GetMaterial).
/// A read falls back to the global value of that name, then to the shader's default.
class Material {
 public:
  std::string name;
  /// Draw order; -1 takes the shader's queue.
  int renderQueue = -1;

  explicit Material(const Shader* shader = nullptr);
  explicit Material(std::string_view shaderName);
  Material(const Material& other);
  Material& operator=(const Material& other);

  const Shader* GetShader() const { return _shader; }
  void SetShader(const Shader* shader);
  int RenderQueue() const { return renderQueue >= 0 ? renderQueue : _shader->RenderQueue(); }

  void SetColor(std::string_view property, const Color& value);
  void SetFloat(std::string_view property, float value);
  void SetTexture(std::string_view property, std::shared_ptr<const Texture> texture);
  Color GetColor(std::string_view property) const;
  float GetFloat(std::string_view property) const;
  std::shared_ptr<const Texture> GetTexture(std::string_view property) const;
  /// True when the shader reads the property or the material holds a value for it.
  bool HasProperty(std::string_view property) const;
  /// True when this material itself holds a value (not the global or the default).
  bool HasOwnValue(std::string_view property) const;

  /// "_Color", the main tint.
  Color MainColor() const { return GetColor("_Color"); }
  void SetMainColor(const Color& c) { SetColor("_Color", c); }

  /// Grows on every write, so backends can skip unchanged uploads.
  std::uint64_t Version() const { return _version; }

 private:
  struct Value {
    std::string name;
    ShaderPropertyType type;
    Color color;
    float number = 0.0f;
    std::shared_ptr<const Texture> texture;
  };
  const Value* Find(std::string_view property) const;
  Value& FindOrAdd(std::string_view property, ShaderPropertyType type);

  const Shader* _shader;
  std::vector<Value> _values;
  std::uint64_t _version;
};

}  // namespace engine
