#include <gtest/gtest.h>

#include "app/LegacyEscape.h"

using vlback::LegacyEscape;

TEST(LegacyEscapeRule, KeepsTheSafeSetAndEscapesTheRest) {
  const std::pair<const char*, const char*> cases[] = {
      {"AZaz09@*_+-./", "AZaz09@*_+-./"},
      {"a b", "a%20b"},
      {"x&y=z?#", "x%26y%3Dz%3F%23"},
      {"~!'()", "%7E%21%27%28%29"},
      {"\xC2\xA3"
       "5",
       "%A35"},                              // U+00A3 pound sign stays a two-digit escape
      {"caf\xC3\xA9", "caf%E9"},             // U+00E9
      {"\xE2\x80\x94", "%u2014"},            // em dash
      {"\xF0\x9F\x98\x80", "%uD83D%uDE00"},  // outside the basic plane: one escape per UTF-16 unit
      {"\xFF", "%FF"},                       // a malformed byte is escaped as itself
  };
  for (auto [in, out] : cases) EXPECT_EQ(LegacyEscape::escape(in), out) << in;
}

TEST(LegacyEscapeRule, ShareTextOfTheTweetIntent) {
  EXPECT_EQ(
      LegacyEscape::escape("Check out this great free back care app from @VelmoraUK http://vlm.ra/back"),
      "Check%20out%20this%20great%20free%20back%20care%20app%20from%20@VelmoraUK%20http%3A//vlm.ra/back");
}
