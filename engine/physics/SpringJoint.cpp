/*
 * Passes the spring's settings to a FieldVisitor after those of the base Joint.
 */
#include "engine/physics/SpringJoint.h"

namespace engine {

void SpringJoint::Fields(FieldVisitor& v) {
  Joint::Fields(v);
  v("spring", _spring);
  v("damper", _damper);
  v("minDistance", _minDistance);
  v("maxDistance", _maxDistance);
  v("tolerance", _tolerance);
}

}  // namespace engine
