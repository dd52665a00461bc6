#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on; unless `allowSwitchOff`, the one that is on
/// cannot be switched off by a click.
class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;

  void Fields(FieldVisitor& v) override;

  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  /// Switches the others off after `toggle` came on.
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);

 private:
  Unshared<std::vector<Ref<Toggle>>> _toggles;
};

}  // namespace engine
