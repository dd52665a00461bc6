/*
 * Keeps a shader with a short list of named, typed values, and stamps a fresh version on each
 * write made through the methods. Setters go through FindOrAdd; colour and number reads take an
 * own value of the matching type, or else ask for the global one, passing the shader's default as
 * fallback.
 */
#include "engine/render/Material.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
// Versions are unique across materials, so a backend cache keyed by version never
// mistakes a new material at a reused address for the old one.
std::uint64_t NextVersion() {
  // Counts up before returning, so the first version is 1 and 0 is not handed out.
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

Material::Material(const Shader* shader) : _shader(shader ? shader : Shader::Find("Lit")), _version(NextVersion()) {}

// An unknown name arrives as null, which the constructor above turns into Lit; the second lookup
// only decides on the warning.
Material::Material(std::string_view shaderName) : Material(Shader::Find(shaderName)) {
  if (!Shader::Find(shaderName)) Log::Warning("no shader named '" + std::string(shaderName) + "'; using Lit");
}

Material::Material(const Material& other)
    : name(other.name), renderQueue(other.renderQueue), _shader(other._shader), _values(other._values),
      _version(NextVersion()) {}

// Takes a new version instead of copying the other's, because the two can change separately from
// here on. Self-assignment keeps the old one.
Material& Material::operator=(const Material& other) {
  if (this != &other) {
    name = other.name;
    renderQueue = other.renderQueue;
    _shader = other._shader;
    _values = other._values;
    _version = NextVersion();
  }
  return *this;
}

// Null leaves the current shader in place. Stored values survive the switch, including ones the
// new shader does not read.
void Material::SetShader(const Shader* shader) {
  if (!shader) return;
  _shader = shader;
  _version = NextVersion();
}

const Material::Value* Material::Find(std::string_view property) const {
  for (const auto& v : _values)
    if (v.name == property) return &v;
  return nullptr;
}

// The version moves before the caller fills the entry, so storing an equal value also counts as a
// write. An entry has one type at a time: after SetFloat on a name that held a colour, GetColor
// skips it and falls back.
Material::Value& Material::FindOrAdd(std::string_view property, ShaderPropertyType type) {
  _version = NextVersion();
  for (auto& v : _values)
    if (v.name == property) {
      v.type = type;
      return v;
    }
  _values.push_back({std::string(property), type, Color::White(), 0.0f, nullptr});
  return _values.back();
}

void Material::SetColor(std::string_view property, const Color& value) {
  FindOrAdd(property, ShaderPropertyType::Color).color = value;
}

void Material::SetFloat(std::string_view property, float value) {
  FindOrAdd(property, ShaderPropertyType::Float).number = value;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<const Texture> texture) {
  FindOrAdd(property, ShaderPropertyType::Texture).texture = std::move(texture);
}

Color Material::GetColor(std::string_view property) const {
  if (const Value* v = Find(property); v && v->type == ShaderPropertyType::Color) return v->color;
  Color fallback = Color::Black();
  if (const ShaderProperty* p = _shader->FindProperty(property); p && p->type == ShaderPropertyType::Color)
    fallback = p->defaultColor;
  return Shader::GetGlobalColor(property, fallback);
}

float Material::GetFloat(std::string_view property) const {
  if (const Value* v = Find(property); v && v->type == ShaderPropertyType::Float) return v->number;
  float fallback = 0.0f;
  if (const ShaderProperty* p = _shader->FindProperty(property); p && p->type == ShaderPropertyType::Float)
    fallback = p->defaultFloat;
  return Shader::GetGlobalFloat(property, fallback);
}

// Looks at the material's own value and nowhere else. Null can mean unset or set to null;
// HasOwnValue tells these apart.
std::shared_ptr<const Texture> Material::GetTexture(std::string_view property) const {
  if (const Value* v = Find(property); v && v->type == ShaderPropertyType::Texture) return v->texture;
  return nullptr;
}

bool Material::HasProperty(std::string_view property) const {
  return _shader->Reads(property) || Find(property) != nullptr;
}

bool Material::HasOwnValue(std::string_view property) const { return Find(property) != nullptr; }

}  // namespace engine
