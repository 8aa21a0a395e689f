// Remote text with words of any length stays inside its column on the finder's screens.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "HomeFlowFixture.h"

TEST(LongWords, A2000CharacterWordStaysInsideTheColumnOfTheListAndTheDetail) {
  const std::string word(2000, 'W');
  // Nearly every text field holds a word of about 2000 characters without a space, so wrapping at
  // spaces alone cannot keep it in its column.
  nlohmann::json p = {{"id", "77"},
                      {"firstname", "Long" + word},
                      {"surname", word},
                      {"honours", word},
                      {"description", word},
                      {"addr1", word},
                      {"addr2", word},
                      {"city", word},
                      {"postcode", "LS1 4AB"},
                      {"distance", word},
                      {"telephone", "0113" + std::string(1996, '9')},
                      {"email", word},
                      {"website", "https://" + word + ".example.org/"},
                      {"specialities", ""},
                      {"latitude", 53.8},
                      {"longitude", -1.55}};
  HomeFlow flow("iphone5", {"--location", "53.8,-1.55"});
  flow.serve("practitioners.php", nlohmann::json{{"code", "200"}, {"data", {p}}}.dump());
  flow.launch();
  flow.run("tap I Accept");
  flow.run("show practitioner");
  flow.run("wait 400");
  // Checks the boxes found for "WWWW" against a left and a right edge. With no such box it would
  // pass without checking anything, so an ASSERT on the boxes comes before each call.
  const auto inside = [&](float left, float right) {
    for (const char* kind : {"Label", "Button", "DefaultListItemRenderer"}) {
      for (const HomeFlow::Box& box : flow.treeBoxes(kind, "WWWW")) {
        EXPECT_GE(box.x, left) << kind;
        EXPECT_LE(box.x + box.w, right) << kind << " at x=" << box.x << " w=" << box.w;
      }
    }
  };
  ASSERT_FALSE(flow.treeBoxes("DefaultListItemRenderer", "WWWW").empty());
  inside(0, 640);
  // The first name starts with "Long" followed by W's, so this prefix finds the practitioner's
  // row.
  flow.run("tap-prefix LongWWW");
  flow.run("wait 400");
  ASSERT_EQ(flow.shown(), "practitioner_detail");
  ASSERT_GE(flow.treeBoxes("Button", "WWWW").size(), 2u);
  // The detail has a margin of 32 on either side of the 640 wide stage: 640 - 32 = 608.
  inside(32, 608);
}
