/*
 * Parses designer overrides from JSON, keeps them in one global object and writes them into the
 * fields of built objects. Load checks the nesting of template, component and field before it
 * replaces the stored overrides. Apply finds the object and component a key names and passes a
 * SetterVisitor to the component's Fields; for a field offered by name, Set looks up the value,
 * checks its range, converts it and then writes. Ranges have to be declared before Apply runs to
 * have an effect on it.
 */
#include "engine/scene/TuningOverrides.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <type_traits>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

nlohmann::json g_overrides = nlohmann::json::object();

/// A key names a class by its full name or by its name without namespaces.
bool Matches(const std::string& key, const std::string& fullName) {
  if (key == fullName) return true;
  const auto colons = fullName.rfind("::");
  // In "engine::Rigidbody" the last "::" is at 6, so the text from 8 on, "Rigidbody", matches too.
  // A partly qualified name does not.
  return colons != std::string::npos && key == fullName.substr(colons + 2);
}

struct Range {
  double low, high;
};
// Declared ranges by "Class.field".
std::map<std::string, Range>& Ranges() {
  static auto* ranges = new std::map<std::string, Range>();
  return *ranges;
}

std::string Shown(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

/// Writes the values of one component's entry into the fields that carry their names.
class SetterVisitor final : public FieldVisitor {
 public:
  SetterVisitor(const nlohmann::json& values, std::string where, std::string typeName)
      : _values(values), _where(std::move(where)), _typeName(std::move(typeName)) {}

  void Visit(const char* name, bool& v) override { Set(name, v, [](const nlohmann::json& j, bool& out) {
      if (!j.is_boolean()) return false;
      out = j.get<bool>();
      return true;
    }); }
  void Visit(const char* name, int& v) override { Set(name, v, [](const nlohmann::json& j, int& out) {
      // A value written as 3.0 is parsed as a float, so it is refused although it is whole.
      if (!j.is_number_integer()) return false;
      out = static_cast<int>(j.get<double>());  // within its range by now, so it fits
      return true;
    }); }
  void Visit(const char* name, float& v) override { Set(name, v, [](const nlohmann::json& j, float& out) {
      if (!j.is_number()) return false;
      out = static_cast<float>(j.get<double>());
      return true;
    }); }
  void Visit(const char* name, std::string& v) override { Set(name, v, [](const nlohmann::json& j, std::string& out) {
      if (!j.is_string()) return false;
      out = j.get<std::string>();
      return true;
    }); }
  void Visit(const char* name, Vec2& v) override { Set(name, v, Numbers<Vec2, 2>); }
  void Visit(const char* name, Vec3& v) override { Set(name, v, Numbers<Vec3, 3>); }
  void Visit(const char* name, Vec4& v) override { Set(name, v, Numbers<Vec4, 4>); }
  void Visit(const char* name, Quat& v) override {
    Set(name, v, [](const nlohmann::json& j, Quat& out) {
      Vec4 q;
      // A rotation of length 0 has no direction to normalise to.
      if (!Numbers<Vec4, 4>(j, q) || glm::length(q) < 1e-6f) return false;
      // Quat takes w first, whereas the JSON order is x, y, z, w: [0, 0, 0, 2] becomes the
      // identity rotation after normalising.
      out = glm::normalize(Quat{q.w, q.x, q.y, q.z});
      return true;
    });
  }
  void Visit(const char* name, Color& v) override {
    Set(name, v, [](const nlohmann::json& j, Color& out) {
      if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
      for (auto& e : j)
        if (!e.is_number()) return false;
      out = Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f);
      return true;
    });
  }

  int Changed() const { return _changed; }
  /// Names in the entry that no field took.
  void ReportUnused() const {
    // Meaningful after Fields has run. A field whose value was refused is in _seen as well, so it
    // gets its own warning and not this one too.
    for (auto& [key, _] : _values.items())
      if (!_seen.count(key)) Log::Warning("tuning: " + _where + " has no field '" + key + "'");
  }

 private:
  template <class V, int N>
  static bool Numbers(const nlohmann::json& j, V& out) {
    if (!j.is_array() || j.size() != N) return false;
    for (int i = 0; i < N; ++i) {
      if (!j[static_cast<size_t>(i)].is_number()) return false;
      out[i] = j[static_cast<size_t>(i)].get<float>();
    }
    return true;
  }
  template <class T, class F>
  void Set(const char* name, T& field, F&& read) {
    auto it = _values.find(name);
    if (it == _values.end()) return;
    _seen.insert(name);
    // Read into a copy: Numbers may fill two elements of a vector before it fails on the third,
    // and the field must then keep its old value.
    T value = field;
    // The range comes before the conversion because casting a double beyond int's range is
    // undefined behaviour. Texts and booleans pass this check and are left to the type test in
    // read.
    if (std::string problem = OutOfRange(name, *it, std::is_same_v<T, int>); !problem.empty()) {
      Log::Warning("tuning: " + _where + "." + name + " = " + it->dump() + " refused, " + problem +
                   "; the template keeps its own value");
      return;
    }
    if (!read(*it, value)) {
      Log::Warning("tuning: " + _where + "." + name + " does not take " + it->dump());
      return;
    }
    field = value;
    ++_changed;
  }

  /// Empty when every number in `j` is finite and inside the field's range, else what is wrong.
  std::string OutOfRange(const char* name, const nlohmann::json& j, bool whole) const {
    Range range{-TuningOverrides::DefaultLimit, TuningOverrides::DefaultLimit};
    if (whole) range = {static_cast<double>(std::numeric_limits<int>::min()), static_cast<double>(std::numeric_limits<int>::max())};
    for (const auto& [key, declared] : Ranges()) {
      const auto dot = key.rfind('.');
      // A declared range replaces the default. "Bomb._explosionForce" splits at its last dot, and
      // the class part may be the full or the short name. If two keys fit, the later one in map
      // order wins.
      if (key.compare(dot + 1, std::string::npos, name) == 0 && Matches(key.substr(0, dot), _typeName)) range = declared;
    }
    std::string problem;
    auto check = [&](const nlohmann::json& number) {
      if (!number.is_number() || !problem.empty()) return;
      const double v = number.get<double>();
      // NaN compares false with both limits and would pass the range test, so this check comes
      // first.
      if (!std::isfinite(v)) problem = "not a finite number";
      else if (v < range.low || v > range.high) problem = "outside " + Shown(range.low) + " to " + Shown(range.high);
    };
    // In an array each number has to fit, so one bad element refuses the whole value.
    if (j.is_array())
      for (const auto& e : j) check(e);
    else
      check(j);
    return problem;
  }

  const nlohmann::json& _values;
  std::string _where;
  std::string _typeName;
  std::set<std::string> _seen;
  int _changed = 0;
};

}  // namespace

std::string TuningOverrides::ComponentTypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // typeid gave the object's dynamic type, so the derived class is named. __cxa_demangle returns
  // memory from malloc, hence std::free; if it fails, the mangled name is returned.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

bool TuningOverrides::Load(const std::string& jsonText, std::string& error) {
  nlohmann::json parsed = nlohmann::json::parse(jsonText, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    error = "tuning overrides must be a JSON object";
    return false;
  }
  for (auto& [templateName, components] : parsed.items()) {
    if (!components.is_object()) {
      error = "tuning overrides of '" + templateName + "' must be an object of components";
      return false;
    }
    for (auto& [componentKey, fields] : components.items())
      if (!fields.is_object()) {
        error = "tuning overrides of '" + templateName + "' / '" + componentKey + "' must be an object of fields";
        return false;
      }
  }
  // Reached once the whole text has passed, so a rejected one leaves the earlier overrides in
  // force. Field values are not checked until Apply.
  g_overrides = std::move(parsed);
  return true;
}

bool TuningOverrides::LoadFile(const std::string& path, std::string& error) {
  std::ifstream f(path);
  if (!f) return true;
  std::stringstream text;
  text << f.rdbuf();
  if (!Load(text.str(), error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

void TuningOverrides::Clear() { g_overrides = nlohmann::json::object(); }

void TuningOverrides::SetRange(const std::string& componentType, const std::string& field, double low, double high) {
  Ranges()[componentType + "." + field] = {low, high};
}

int TuningOverrides::Apply(const std::string& templateName, GameObject& root) {
  auto entry = g_overrides.find(templateName);
  if (entry == g_overrides.end()) return 0;
  int changed = 0;
  for (auto& [key, fields] : entry->items()) {
    const auto colon = key.find(':');
    GameObject* target = &root;
    std::string typeName = key;
    // A single colon separates object from class, a double one belongs to the class name.
    // "Lid:engine::Rigidbody" has its first colon at 3, followed by "e", so the child is Lid. In
    // "engine::Rigidbody" the first colon is followed by another, so the root is used.
    if (colon != std::string::npos && (colon + 1 >= key.size() || key[colon + 1] != ':')) {
      Transform* child = root.transform().Find(key.substr(0, colon));
      if (!child) {
        Log::Warning("tuning: template '" + templateName + "' has no object '" + key.substr(0, colon) + "'");
        continue;
      }
      target = &child->gameObject();
      typeName = key.substr(colon + 1);
    }
    bool found = false;
    for (auto& c : target->Components()) {
      if (!Matches(typeName, ComponentTypeName(*c))) continue;
      found = true;
      SetterVisitor setter(fields, templateName + "/" + key, ComponentTypeName(*c));
      c->Fields(setter);
      setter.ReportUnused();
      changed += setter.Changed();
      // The first matching component takes the values; a second one of the same class on this
      // object is left as built.
      break;
    }
    if (!found) Log::Warning("tuning: template '" + templateName + "' has no component '" + typeName + "'");
  }
  return changed;
}

}  // namespace engine
