/*
 * Flips a stored flag on each call and mirrors it into the animator.
 */
#include "game/ui/UIHide.h"

#include "engine/anim/Animator.h"

void UIHide::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("animator", animator);
  v("hideUI", hideUI);
}

void UIHide::SetUIState() {
  hideUI = !hideUI;
  if (animator) animator->SetBool("HideUI", hideUI);
}
