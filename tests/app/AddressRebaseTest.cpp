#include <gtest/gtest.h>

#include "host/AddressRebase.h"

// The first matching rule moves an address; the reverse undoes it; what matches no rule
// (or only part of a base) is left as it is.
TEST(AddressRebase, MovesBetweenBasesBothWays) {
  const host::AddressRebase rebase({{"https://service.example/api/", "http://127.0.0.1:4321/"},
                                    {"https://probe.example/", "http://127.0.0.1:4321/"}});
  struct Case {
    const char* app;
    const char* stand;
  };
  const Case cases[] = {
      {"https://service.example/api/practitioners.php?postcode=SE1",
       "http://127.0.0.1:4321/practitioners.php?postcode=SE1"},
      {"https://service.example/api/", "http://127.0.0.1:4321/"},
      {"https://elsewhere.example/api/x", "https://elsewhere.example/api/x"},
      {"https://service.example/ap", "https://service.example/ap"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rebase.forward(c.app), c.stand) << c.app;
    EXPECT_EQ(rebase.back(c.stand), c.app) << c.stand;
  }
  // Two bases share one stand-in: the way back is the first rule's.
  EXPECT_EQ(rebase.forward("https://probe.example/"), "http://127.0.0.1:4321/");
}
