/*
 * Holds the fixed table of built-in shaders and the process-wide property values. The table is
 * built once, on the first lookup, and handed out as plain pointers that stay valid while the
 * registry lives. Globals sit apart from the shaders, in one map for floats and one for colours,
 * so setting or clearing them leaves a shader's own defaults unchanged.
 */
#include "engine/render/Shader.h"

#include <map>
#include <memory>

namespace engine {
namespace {

ShaderProperty ColorProp(const char* name, Color def) { return {name, ShaderPropertyType::Color, def, 0.0f}; }
ShaderProperty FloatProp(const char* name, float def) { return {name, ShaderPropertyType::Float, Color::White(), def}; }
ShaderProperty TextureProp(const char* name) { return {name, ShaderPropertyType::Texture, Color::White(), 0.0f}; }

// The order of the pushes is the order of All(), and the GL backend indexes its mesh programs by
// it. Each shader is allocated on its own because Shader cannot be copied and its address must
// stay fixed.
std::vector<std::unique_ptr<Shader>> MakeBuiltIns() {
  std::vector<std::unique_ptr<Shader>> s;
  // _LightIntensity is usually set globally (day and night); a material may still override it.
  s.push_back(std::make_unique<Shader>(
      "Lit", BlendMode::Opaque, Shader::QueueGeometry,
      std::vector<ShaderProperty>{ColorProp("_Color", Color::White()), ColorProp("_Colour", Color::White()),
                                  FloatProp("_LightIntensity", 1.0f), FloatProp("_EmissionAmount", 0.0f),
                                  TextureProp("_MainTex")}));
  // Lists no _LightIntensity, so Reads answers false for it here, unlike for "Lit".
  s.push_back(std::make_unique<Shader>(
      "Unlit", BlendMode::Opaque, Shader::QueueGeometry,
      std::vector<ShaderProperty>{ColorProp("_Color", Color::White()), TextureProp("_MainTex")}));
  s.push_back(std::make_unique<Shader>(
      "Transparent", BlendMode::Alpha, Shader::QueueTransparent,
      std::vector<ShaderProperty>{ColorProp("_Color", Color::White()), FloatProp("_Opacity", 1.0f),
                                  FloatProp("_LightIntensity", 1.0f), FloatProp("_EmissionAmount", 0.0f),
                                  TextureProp("_MainTex")}));
  s.push_back(std::make_unique<Shader>(
      "Additive", BlendMode::Additive, Shader::QueueTransparent,
      std::vector<ShaderProperty>{ColorProp("_Color", Color::White()), FloatProp("_Opacity", 1.0f),
                                  FloatProp("_Transition", 0.0f), TextureProp("_MainTex")}));
  // Opaque but in the background queue, so DepthWrite() is false and geometry drawn later is not
  // hidden by the sky's depth.
  s.push_back(std::make_unique<Shader>(
      "Sky", BlendMode::Opaque, Shader::QueueBackground,
      std::vector<ShaderProperty>{ColorProp("_Color1", Color(0.85f, 0.93f, 1.0f)),
                                  ColorProp("_Color2", Color(0.32f, 0.58f, 0.92f)), FloatProp("_Cloud_Density", 0.4f)}));
  s.push_back(std::make_unique<Shader>(
      "Water", BlendMode::Alpha, Shader::QueueTransparent,
      std::vector<ShaderProperty>{ColorProp("_Color", Color(0.16f, 0.45f, 0.7f, 0.8f)),
                                  ColorProp("_Colour", Color(0.42f, 0.33f, 0.2f, 0.9f)), FloatProp("_Flow", 1.0f),
                                  FloatProp("_Transition", 0.0f), FloatProp("_Opacity", 1.0f),
                                  FloatProp("_LightIntensity", 1.0f)}));
  // Rock lit like "Lit", with glowing lava running down from the top of the mesh: `_Flow`
  // (0 to 1) is how far down it has run, over `_Height` (the mesh's local height).
  s.push_back(std::make_unique<Shader>(
      "Lava", BlendMode::Opaque, Shader::QueueGeometry,
      std::vector<ShaderProperty>{ColorProp("_Color", Color::White()), ColorProp("_Colour", Color(1.0f, 0.42f, 0.08f)),
                                  FloatProp("_Flow", 0.0f), FloatProp("_Height", 10.0f),
                                  FloatProp("_EmissionAmount", 1.4f), FloatProp("_LightIntensity", 1.0f)}));
  return s;
}

// Owns the shaders and keeps a parallel list of raw pointers for callers. The pointers refer to
// the shader objects, not to the vector's slots.
struct Registry {
  std::vector<std::unique_ptr<Shader>> owned = MakeBuiltIns();
  std::vector<const Shader*> all;
  Registry() {
    for (auto& s : owned) all.push_back(s.get());
  }
};
Registry& Builtins() {
  static Registry r;
  return r;
}

// The transparent comparator std::less<> lets a string_view be looked up without first building a
// string; one is built only when a new name is inserted.
struct Globals {
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, Color, std::less<>> colors;
};
Globals& G() {
  static Globals g;
  return g;
}

}  // namespace

// Compares exact, case-sensitive names in table order; callers must handle the null result.
const Shader* Shader::Find(std::string_view name) {
  for (const Shader* s : Builtins().all)
    if (s->Name() == name) return s;
  return nullptr;
}

const std::vector<const Shader*>& Shader::All() { return Builtins().all; }

// The returned pointer refers into this shader's own list, so it lives as long as the shader.
const ShaderProperty* Shader::FindProperty(std::string_view name) const {
  for (const auto& p : _properties)
    if (p.name == name) return &p;
  return nullptr;
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
  auto it = G().floats.find(name);
  if (it == G().floats.end())
    G().floats.emplace(std::string(name), value);
  else
    it->second = value;
}

void Shader::SetGlobalColor(std::string_view name, const Color& value) {
  auto it = G().colors.find(name);
  if (it == G().colors.end())
    G().colors.emplace(std::string(name), value);
  else
    it->second = value;
}

// Looks only among the floats: a name set only through SetGlobalColor still gives the fallback.
float Shader::GetGlobalFloat(std::string_view name, float fallback) {
  auto it = G().floats.find(name);
  return it == G().floats.end() ? fallback : it->second;
}

Color Shader::GetGlobalColor(std::string_view name, const Color& fallback) {
  auto it = G().colors.find(name);
  return it == G().colors.end() ? fallback : it->second;
}

// True when either map has the name, so it does not tell which getter will find the value.
bool Shader::HasGlobal(std::string_view name) { return G().floats.count(name) > 0 || G().colors.count(name) > 0; }

void Shader::ClearGlobals() {
  G().floats.clear();
  G().colors.clear();
}

}  // namespace engine
