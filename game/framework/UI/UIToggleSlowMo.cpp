/*
 * Drives the global time scale from the toggle, after the base class has handled the change.
 */
#include "game/framework/UI/UIToggleSlowMo.h"

#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Orvane::UI {

void UIToggleSlowMo::ToggleValueChanged(engine::Toggle* inputToggle) {
  UIToggle::ToggleValueChanged(inputToggle);
  // A null toggle counts as off and restores 1.
  engine::Time::SetTimeScale(inputToggle && inputToggle->IsOn() ? SlowTimeScale : 1.0f);
  engine::RunStats::Set("time_scale", engine::Time::TimeScale());
}

}  // namespace Orvane::UI
