// The debug log may be read by whoever gets hold of the machine's files: the user's
// postcode, position and pain samples never reach it, whatever path they take.
#include <gtest/gtest.h>
#include <sqlite3.h>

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
  {
    // Stored values that no longer read, holding what must not reach the log.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(platform::SqliteStoreProvider(flow.store).fileFor("vlback").c_str(), &db),
              SQLITE_OK);
    sqlite3_exec(db,
                 "INSERT INTO kv (key, value) VALUES ('lastSeenTipIDX', '\"QX9 4ZZ tip\"'), "
                 "('painLocations_arr', '[\"id_1\", QX9FRAGMENT'), ('notifications_dict', '{\"QX9KEY\": 1}')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  // Replies that fail, quoting what they hold and bytes that are no UTF-8.
  flow.serve("cached/notification.json", "{\"uid\": \"QX9REPLY\xff\xfe\", \"title\": 7}");
  flow.serve("cached/specialities.json", "QX9SPECIALTY\xc3( not json");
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

  // A map page that fails to load, from an address with the position and postcode.
  flow.run("show practitioner");
  flow.run("wait 400");
  flow.run("tap-name viewMode");
  flow.run("wait 16");
  flow.run("web-view-crash");
  flow.run("wait 16");
  flow.relaunch();

  const std::string log = flow.run("log");
  ASSERT_FALSE(log.empty());
  // Every byte printable, well-formed UTF-8 (or a line break between lines).
  for (std::size_t i = 0; i < log.size(); ++i) {
    const auto c = static_cast<unsigned char>(log[i]);
    EXPECT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7f)) << "byte " << int(c) << " at " << i;
    if (c < 0x80) continue;
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    ASSERT_GT(n, 0u) << "a stray byte " << int(c) << " at " << i;
    for (std::size_t k = 1; k < n; ++k) ASSERT_EQ(static_cast<unsigned char>(log[i + k]) & 0xC0, 0x80) << i;
    i += n - 1;
  }
  for (const char* fragment :
       {"QX9REPLY", "QX9SPECIALTY", "QX9FRAGMENT", "QX9KEY", "QX9 4ZZ tip", "latlong="})
    EXPECT_EQ(log.find(fragment), std::string::npos) << fragment;
  for (const char* secret : {"QX9", "4ZZ", "51.23", "0.678", "1767225600", "level 4", "\"level\":"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in:\n" << log;
  }
}
