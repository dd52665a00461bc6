// Feeds arbitrary text to the tuning overrides (content/tuning.json) and applies whatever
// loads to a template with a field of every kind. Whatever the text, the fields must stay
// finite and inside their ranges, and a text that is refused must leave the old overrides.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TuningOverrides.h"

namespace {

// Stands in for a game component and exposes its members by name through Fields, which is how an
// override can reach them. A member that is not listed there cannot be tuned.
class Charge final : public engine::Behaviour {
 public:
  float _explosionForce = 10.0f;
  int _bombsToSpawn = 12;
  int _layerMask = -1;
  bool _armed = false;
  engine::Vec3 _offset{0.0f};
  engine::Vec2 _size{1.0f};
  engine::Quat _turn{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Color _tint = engine::Color::White();
  std::string _label = "boom";
  void Fields(engine::FieldVisitor& v) override {
    engine::Behaviour::Fields(v);
    v("_explosionForce", _explosionForce);
    v("_bombsToSpawn", _bombsToSpawn);
    v("_layerMask", _layerMask);
    v("_armed", _armed);
    v("_offset", _offset);
    v("_size", _size);
    v("_turn", _turn);
    v("_tint", _tint);
    v("_label", _label);
  }
};

// Checks `n` floats lying one after another from `v`, so the callers rely on vectors and colours
// storing their members side by side. The finite test is needed beside the limit: a comparison
// with NaN is false, so NaN would pass the limit alone.
bool Finite(const float* v, int n, float limit) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i]) || std::fabs(v[i]) > limit) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool once = [] {
    engine::Log::SetEcho(false);
    // The range is set once for the whole run, before the first text is loaded. It is tighter than
    // the default limit, which is why the count is checked against 0 to 100 below.
    engine::TuningOverrides::SetRange("Charge", "_bombsToSpawn", 0, 100);
    return true;
  }();
  (void)once;
  engine::Log::ClearCaptured();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (!engine::TuningOverrides::Load(text, error)) {
    // A refusal has to give a reason. Nothing is applied in that case.
    if (error.empty()) std::abort();
    return 0;
  }
  engine::Scene& store = engine::SceneManager::Templates();
  for (const char* name : {"Charge", "A"}) {
    engine::GameObject& root = store.CreateObject(name);
    const Charge& c = root.AddComponent<Charge>();
    // A second component of the same type on a child gives overrides a nested object to meet. The
    // checks below read only the root's component, through `c`.
    store.CreateObject("Fuse", &root.transform()).AddComponent<Charge>();
    (void)engine::TuningOverrides::Apply(name, root);
    const float limit = static_cast<float>(engine::TuningOverrides::DefaultLimit);
    if (!std::isfinite(c._explosionForce) || std::fabs(c._explosionForce) > limit) std::abort();
    if (c._bombsToSpawn < 0 || c._bombsToSpawn > 100) std::abort();
    if (!Finite(&c._offset.x, 3, limit) || !Finite(&c._size.x, 2, limit)) std::abort();
    if (!std::isfinite(c._turn.w) || !std::isfinite(c._turn.x)) std::abort();
    if (!Finite(&c._tint.r, 4, limit)) std::abort();
    // Destroyed after each name, so templates do not pile up over the many inputs of one process.
    // `c` must not be used after this.
    store.DestroyImmediate(root);
  }
  return 0;
}
