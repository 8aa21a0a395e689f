/*
 * Checks which addresses UrlOpener::isAllowed accepts: the scheme is matched in either case, and
 * an accepted scheme with nothing after it is refused, as are other schemes and text without one.
 */
#include <gtest/gtest.h>

#include "platform/UrlOpener.h"

TEST(UrlOpenerSchemes, OnlyWebDiallerAndMailAddressesAreAllowed) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.org/page", true},
      {"HTTP://example.org", true},
      {"tel:02079460000", true},
      {"mailto:someone@example.org", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.org", false},
      {"https:", false},
      {"no scheme at all", false},
      {"tel:", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::UrlOpener::isAllowed(c.url), c.allowed) << c.url;
}
