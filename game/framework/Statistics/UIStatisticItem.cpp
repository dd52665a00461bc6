/*
 * Puts an already formatted string into the line's text object; while no text is assigned, the
 * value is dropped silently.
 */
#include "game/framework/Statistics/UIStatisticItem.h"

#include "engine/ui/Text.h"

namespace Orvane::Statistics {

void UIStatisticItem::SetStatistic(const std::string& value) {
  if (statisticText) statisticText->text = value;
}

void UIStatisticItem::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("statisticText", statisticText);
}

}  // namespace Orvane::Statistics
