/*
 * Checks a string comparison that treats upper and lower case ASCII letters as equal.
 */
#include <gtest/gtest.h>

#include "engine/base/Strings.h"

namespace {

TEST(StringsTest, EqualsIgnoringCaseFoldsOnlyAsciiLetters) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  // "[" and "{", like the last pair's second bytes, differ just by the 0x20 bit that separates
  // letter cases, so blind bit folding would wrongly match them.
  const Case cases[] = {
      {"meteor", "Meteor", true}, {"NUKE", "nuke", true},   {"Bomb", "Bomb", true},  {"", "", true},
      {"Bomb", "Bomb2", false},   {"Bomb", "Bomc", false}, {"[", "{", false},      {"\xC3\x89", "\xC3\xA9", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::EqualsIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

}  // namespace
