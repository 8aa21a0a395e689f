/*
 * Checks percent-encoding in both directions, then the query strings built from it.
 */
#include <gtest/gtest.h>

#include "platform/UrlEncoding.h"

using platform::encodeQuery;
using platform::percentDecode;
using platform::percentEncode;
using platform::withQuery;

TEST(UrlEncoding, EncodesEverythingButUnreservedBytes) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  const Case cases[] = {
      {"SW1A 1AA", "SW1A%201AA"},
      {"a&b=c", "a%26b%3Dc"},
      {"51.5,-0.12", "51.5%2C-0.12"},
      {"Zoë", "Zo%C3%AB"},
      {"100% + ?/#", "100%25%20%2B%20%3F%2F%23"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(percentEncode(c.plain), c.encoded) << c.plain;
    auto back = percentDecode(c.encoded);
    // Stops here on failure, since the next line needs a value to read.
    ASSERT_TRUE(back.ok()) << c.encoded;
    EXPECT_EQ(back.value(), c.plain);
  }
}

TEST(UrlEncoding, DecodingRejectsMalformedEscapesAndKeepsPlus) {
  for (const char* bad : {"%", "%4", "abc%zz", "%G0"}) EXPECT_FALSE(percentDecode(bad).ok()) << bad;
  // A plus is not turned into a space, and hex digits are taken in either case.
  EXPECT_EQ(percentDecode("a+b%7b%7D").value(), "a+b{}");
}

TEST(UrlEncoding, QueryJoinsEncodedPairsAfterTheRightSeparator) {
  const platform::QueryParams query{{"format", "json"}, {"post code", "N1 9GU"}, {"a&b", "x=y"}};
  // Separators inside a key or value are escaped, so the bare ones only mark pairs.
  EXPECT_EQ(encodeQuery(query), "format=json&post%20code=N1%209GU&a%26b=x%3Dy");
  EXPECT_EQ(withQuery("https://h/p.php", {{"a", "1"}}), "https://h/p.php?a=1");
  EXPECT_EQ(withQuery("https://h/p.php?x=2", {{"a", "1"}}), "https://h/p.php?x=2&a=1");
  // With no parameters the address stays as it was, without a trailing question mark.
  EXPECT_EQ(withQuery("https://h/p.php", {}), "https://h/p.php");
}
