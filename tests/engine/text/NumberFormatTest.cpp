/*
 * Checks digit grouping by comparing formatted numbers with the exact text expected for each
 * locale.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/text/NumberFormat.h"

using namespace engine;

namespace {

struct GroupCase {
  long long value;
  const char* locale;
  const char* expected;
};

TEST(NumberFormatTest, GroupsDigitsTheWayEachLanguageWritesThem) {
  // Spanish and Polish leave four digits alone: 1234 stays, 12345 becomes 12.345. Region tags and
  // the name "German" work too, and the unknown "xx" gets commas. LLONG_MIN has no positive
  // counterpart in long long, so plain negation would overflow.
  const GroupCase cases[] = {
      {1234567, "en", "1,234,567"},
      {1234567, "de", "1.234.567"},
      {1234567, "fr", "1\u202F234\u202F567"},
      {1234567, "ru", "1\u00A0234\u00A0567"},
      {1234567, "sv-SE", "1\u00A0234\u00A0567"},
      {1234567, "pt_BR", "1.234.567"},
      {1234567, "German", "1.234.567"},
      {1234567, "ar", "1,234,567"},
      {1234567, "ja", "1,234,567"},
      {1234, "es", "1234"},
      {12345, "es", "12.345"},
      {1234, "pl", "1234"},
      {1234, "it", "1.234"},
      {999, "en", "999"},
      {0, "de", "0"},
      {-1234, "en", "-1,234"},
      {1000000, "xx", "1,000,000"},
      {LLONG_MIN, "en", "-9,223,372,036,854,775,808"},
  };
  for (const GroupCase& c : cases) EXPECT_EQ(NumberFormat::Group(c.value, c.locale), c.expected) << c.locale;
}

}  // namespace
