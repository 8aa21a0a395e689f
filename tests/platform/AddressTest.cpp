// Addresses from the web service decide what the mail program and the browser are
// handed, and what the log quotes.
#include <gtest/gtest.h>

#include <string>

#include "platform/Address.h"
#include "platform/UrlOpener.h"

using platform::Address;

TEST(Address, HostileMailFieldsGiveOnePlainMailboxOrNothing) {
  struct Case {
    std::string field;
    bool opens;
  };
  const Case cases[] = {
      {"help@example.com", true},
      {"first.last+tag@mail.example.co.uk", true},
      {"o'neill@example.org", true},
      {"help@example.com?subject=Hi&body=x&attach=/home/user/.ssh/id_rsa", false},
      {"help@example.com&attach=/etc/passwd", false},
      {"help@example.com%3Fattach=x", false},
      {"a@example.com,b@example.com", false},
      {"a@example.com b@example.com", false},
      {"help@example.com\r\nBcc: all@example.com", false},
      {"\"quoted local\"@example.com", false},
      {"Help <help@example.com>", false},
      {"help@@example.com", false},
      {"help@example", false},
      {"help@-example.com", false},
      {".help@example.com", false},
      {"he..lp@example.com", false},
      {"@example.com", false},
      {"help@", false},
      {"help@exa_mple.com", false},
      {"h\xc3\xa9lp@example.com", false},
      {std::string("help\0@example.com", 17), false},
      {"", false},
  };
  for (const Case& c : cases) {
    const auto mailto = Address::mailto(c.field);
    EXPECT_EQ(mailto.has_value(), c.opens) << c.field;
    if (mailto) {
      EXPECT_EQ(*mailto, "mailto:" + c.field);
    }
    // The opener holds the same line on its own.
    EXPECT_EQ(platform::UrlOpener::isAllowed("mailto:" + c.field), c.opens) << c.field;
  }
}

TEST(Address, AWebsiteOpensOnlyAsAnAbsoluteHttpAddressWithoutBlanksOrControls) {
  struct Case {
    std::string field;
    bool opens;
  };
  const Case cases[] = {
      {"https://maren.example.org/", true},
      {"HTTP://bram.example.org", true},
      {"http://127.0.0.1:8088/practice?id=4&x=%20y#top", true},
      {"https://[::1]:8443/", true},
      {"https://example.org/a b", false},
      {"https://example.org/\tx", false},
      {"https://example.org/\nSet-Cookie: x", false},
      {"https://example.org/\x7f", false},
      {"https://exa\xc3\xa9mple.org/", false},
      {"https://example.org\\@evil.example/", false},
      {"https://bank.example@evil.example/", false},
      {" https://example.org/", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org:/", false},
      {"https://example.org:123456/", false},
      {"https://exa mple.org/", false},
      {"https://-example.org/", false},
      {"https:example.org", false},
      {"www.example.org", false},
      {"javascript:alert(1)//https://example.org", false},
      {"file:///etc/passwd", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"ftp://example.org/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Address::isWebAddress(c.field), c.opens) << c.field;
    EXPECT_EQ(platform::UrlOpener::isAllowed(c.field), c.opens) << c.field;
  }
}

TEST(Address, TelephoneNumbersHoldOnlyDialableCharacters) {
  for (const char* number : {"01134960123", "+44(0)113-496.0123"})
    EXPECT_TRUE(platform::UrlOpener::isAllowed(std::string("tel:") + number)) << number;
  for (const char* number : {"", "0113;ext=1", "0113?call", "+-()", "0113 496"})
    EXPECT_FALSE(platform::UrlOpener::isAllowed(std::string("tel:") + number)) << number;
}

TEST(Address, TheLogGetsNoQueryPositionOrPostcode) {
  struct Case {
    const char* url;
    const char* logged;
  };
  const Case cases[] = {
      {"https://api.example.org/practitioners.php?latlong=51.2345,-0.6789&postcode=QX9%204ZZ",
       "https://api.example.org/practitioners.php (query left out)"},
      {"http://127.0.0.1:8088/map#51.2,-0.6", "http://127.0.0.1:8088/map (query left out)"},
      {"https://api.example.org", "https://api.example.org"},
      {"mailto:someone@example.org?body=QX9", "a mailto address of 35 bytes"},
      {"tel:01134960123", "a tel address of 15 bytes"},
      {"data:text/html,QX9 4ZZ", "a data address of 22 bytes"},
      {"file:///home/user/QX9", "a file address of 21 bytes"},
      {"QX9 4ZZ", "an address of 7 bytes"},
      {"https://user:QX9@example.org/", "a https address of 29 bytes"},
  };
  for (const Case& c : cases) EXPECT_EQ(Address::forLog(c.url), c.logged) << c.url;
  // A long path is cut, and what it holds is escaped.
  const std::string logged = Address::forLog("https://example.org/" + std::string(500, 'p') + "\n");
  EXPECT_LT(logged.size(), 200u);
  EXPECT_EQ(logged.find('\n'), std::string::npos);
}
