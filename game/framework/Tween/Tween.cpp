/*
 * Gives tweens a frame step free of the time scale: at scale 0.5, a scaled 0.01 s becomes 0.02 s.
 */
#include "game/framework/Tween/Tween.h"

#include "engine/base/Time.h"

namespace Orvane::Tween {

float Tween::InterfaceStep() {
  const float scale = engine::Time::TimeScale();
  return scale > 0.0f ? engine::Time::DeltaTime() / scale : engine::Time::UnscaledDeltaTime();
}

void Tween::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("delayTransition", delayTransition);
}

}  // namespace Orvane::Tween
