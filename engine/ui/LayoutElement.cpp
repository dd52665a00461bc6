/*
 * Hands the element's layout overrides to a field visitor, after those of the base class.
 */
#include "engine/ui/LayoutElement.h"

namespace engine {

void LayoutElement::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("ignoreLayout", ignoreLayout);
  v("preferredWidth", preferredWidth);
  v("preferredHeight", preferredHeight);
  v("flexibleWidth", flexibleWidth);
  v("flexibleHeight", flexibleHeight);
}

}  // namespace engine
