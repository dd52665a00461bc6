/*
 * Keeps weak-style references to the toggles that registered themselves and, when one reports that
 * it came on, switches the others off through their own setters.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("allowSwitchOff", allowSwitchOff);
}

// Clears out dead references and ignores a toggle already listed, so registering twice is
// harmless.
void ToggleGroup::Register(Toggle& t) {
  auto& list = *_toggles;
  std::erase_if(list, [](const Ref<Toggle>& r) { return !r; });
  if (std::none_of(list.begin(), list.end(), [&](const Ref<Toggle>& r) { return r.Get() == &t; })) list.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
  std::erase_if(*_toggles, [&](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

// Toggle::Set stores the new value before calling this. The old and new toggles then both count as
// on, so the rule that protects the last one does not block switching the old one off.
void ToggleGroup::NotifyToggleOn(Toggle& on, bool sendCallback) {
  // Iterates over a copy, because callbacks may register or unregister toggles.
  const auto list = *_toggles;
  for (const auto& r : list) {
    Toggle* t = r.Get();
    if (!t || t == &on || !t->IsOn()) continue;
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& r : *_toggles)
    if (Toggle* t = r.Get(); t && t->IsOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool keep = allowSwitchOff;
  // Toggle::Set refuses to switch off the last active toggle unless this is set.
  allowSwitchOff = true;
  for (Toggle* t : ActiveToggles()) {
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = keep;
}

}  // namespace engine
