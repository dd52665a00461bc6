/*
 * Switches panels with room for one waiting request, which Update replays through ShowSocialMenu
 * once the current panel rests.
 */
#include "game/framework/Tween/UISocialMenu.h"

#include "game/framework/Tween/Tween.h"

namespace Orvane::Tween {

void UISocialMenu::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_currentTween", _currentTween);
  v("_nextTween", _nextTween);
}

void UISocialMenu::Start() {
  if (Tween* current = _currentTween.Get()) {
    // Closing first makes the toggle below an opening whatever state the panel was built in.
    current->TriggerTransition(true);
    current->TriggerTransition(false);
  }
}

void UISocialMenu::ShowSocialMenu(Tween* tween) {
  if (!tween) return;
  Tween* current = _currentTween.Get();
  if (current && !current->CheckIdle()) {
    // A newer request overwrites the waiting one, so the last press wins.
    _nextTween = tween;
    return;
  }
  if (current && current->CheckOpen()) current->TriggerTransition(true);
  // If tween is the open panel itself, the close above has set it moving, so this toggle is
  // ignored.
  tween->TriggerTransition(false);
  _currentTween = tween;
  // Otherwise Update would toggle the panel again at rest.
  if (_nextTween.Get() == tween) _nextTween.Reset();
}

void UISocialMenu::Update() {
  Tween* next = _nextTween.Get();
  Tween* current = _currentTween.Get();
  if (next && (!current || current->CheckIdle())) ShowSocialMenu(next);
}

}  // namespace Orvane::Tween
