// The debug log may be read by whoever gets hold of the machine's files: the user's
// postcode, position and pain samples never reach it, whatever path they take.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "HomeFlowFixture.h"
#include "app/Model.h"
#include "platform/desktop/SqliteStoreProvider.h"

namespace {

constexpr const char* POSTCODE = "QX9 4ZZ";
constexpr const char* LATITUDE = "51.2345";
constexpr const char* LONGITUDE = "-0.6789";

}  // namespace

TEST(LogPrivacy, NoPostcodePositionOrPainSampleIsLogged) {
  HomeFlow flow("iphone5", {"--location", std::string(LATITUDE) + "," + LONGITUDE});
  {
    // Damaged and good samples as an older build or a broken disk may have left them.
    auto store = platform::SqliteStoreProvider(flow.store).open("vlback");
    const nlohmann::json samples = nlohmann::json::array({{{"level", 9}, {"time", 1767225600123LL}},
                                                          {{"level", 2}, {"time", "1767225600456"}},
                                                          {{"level", 3}, {"time", 1767225600789LL}},
                                                          "level 4 at 1767225600999"});
    ASSERT_TRUE(store->putAll({{"recordedPainData_arr", samples}, {"postcode", POSTCODE}}).ok());
  }
  flow.serve("practitioners.php", "{\"code\": 500, \"message\": \"Service down\"}");
  flow.launch();
  flow.toHome();
  vlback::Model& model = vlback::Model::getInstance();
  model.cachePostcode(POSTCODE);
  model.searchForPractitioners(
      {{"format", "json"}, {"postcode", POSTCODE}}, [] {}, [](const std::string&) {});
  model.searchForPractitioners(
      {{"format", "json"}, {"latlong", std::string(LATITUDE) + "," + LONGITUDE}}, [] {},
      [](const std::string&) {});
  flow.run("fix 51.2345 -0.6789");
  flow.run("wait 3100");
  model.recordPainLevel(4);
  flow.run("serve-error practitioners.php could not connect to 127.0.0.1 for postcode=QX9+4ZZ");
  model.searchForPractitioners(
      {{"format", "json"}, {"postcode", POSTCODE}}, [] {}, [](const std::string&) {});
  flow.run("wait 16");
  flow.relaunch();

  const std::string log = flow.run("log");
  ASSERT_FALSE(log.empty());
  for (const char* secret : {"QX9", "4ZZ", "51.23", "0.678", "1767225600", "level 4", "\"level\":"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in:\n" << log;
  }
}
