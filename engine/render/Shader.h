#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

/// How a shader's output meets what is already on screen.
enum class BlendMode { Opaque, Alpha, Additive };

/// The kind of value a shader property holds.
enum class ShaderPropertyType { Color, Float, Texture };

/// One named input of a shader and the value it takes when nothing sets it.
struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Color defaultColor = Color::White();
  float defaultFloat = 0.0f;
};

/// A built-in shader: its name, blending, draw order and the named inputs it reads.
/// Shaders are fixed objects owned by the engine; materials point at them.
class Shader {
 public:
  /// Draw order buckets; lower queues draw first.
  static constexpr int QueueBackground = 1000;
  static constexpr int QueueGeometry = 2000;
  static constexpr int QueueTransparent = 3000;

  /// "Lit", "Unlit", "Transparent", "Additive", "Sky", "Water"; null for any other name.
  static const Shader* Find(std::string_view name);
  /// Every built-in shader, in a fixed order.
  static const std::vector<const Shader*>& All();

  const std::string& Name() const { return _name; }
  BlendMode Blend() const { return _blend; }
  /// Opaque geometry writes depth; the background (sky) and blended shaders do not.
  bool DepthWrite() const { return _blend == BlendMode::Opaque && _queue != QueueBackground; }
  int RenderQueue() const { return _queue; }
  const std::vector<ShaderProperty>& Properties() const { return _properties; }
  /// The property, if this shader reads one of that name.
  const ShaderProperty* FindProperty(std::string_view name) const;
  bool Reads(std::string_view name) const { return FindProperty(name) != nullptr; }

  /// Values every material sees for a property it does not set itself.
  static void SetGlobalFloat(std::string_view name, float value);
  static void SetGlobalColor(std::string_view name, const Color& value);
  static float GetGlobalFloat(std::string_view name, float fallback = 0.0f);
  static Color GetGlobalColor(std::string_view name, const Color& fallback = Color::Black());
  static bool HasGlobal(std::string_view name);
  /// Forgets every global value (tests, new runs).
  static void ClearGlobals();

  Shader(std::string name, BlendMode blend, int queue, std::vector<ShaderProperty> properties)
      : _name(std::move(name)), _blend(blend), _queue(queue), _properties(std::move(properties)) {}
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

 private:
  std::string _name;
  BlendMode _blend;
  int _queue;
  std::vector<ShaderProperty> _properties;
};

}  // namespace engine
