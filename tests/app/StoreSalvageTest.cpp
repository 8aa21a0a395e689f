// A store damaged between two runs: what still reads is back at the next start, and the
// user is told once, in plain words, what could not be read.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "HomeFlowFixture.h"
#include "app/ui/AlertWindow.h"
#include "app/utils/SalvageNotice.h"
#include "platform/desktop/SqliteStoreProvider.h"

namespace {

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(StoreSalvage, TheReadableValuesComeBackAndTheUserIsToldOnceWhatWasLost) {
  HomeFlow flow("iphone5");
  const platform::SqliteStoreProvider provider(flow.store);
  {
    nlohmann::json samples = nlohmann::json::array();
    for (int i = 0; i < 3000; ++i)
      samples.push_back({{"level", i % 6}, {"time", 1767225600000LL + i * 60000LL}});
    auto store = platform::SqliteStoreProvider(flow.store).open("vlback");
    ASSERT_TRUE(store
                    ->putAll({{"disclaimerSeen", true},
                              {"postcode", "LS1 4AB"},
                              {"painLocations_arr", nlohmann::json::array({"id_2"})},
                              {"recordedPainData_arr", samples}})
                    .ok());
  }
  // Random bytes over the last page, where the newest of the long list lies.
  std::string bytes = readFile(provider.fileFor("vlback"));
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(provider.fileFor("vlback").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    bytes = readFile(provider.fileFor("vlback"));
    ASSERT_GT(bytes.size(), 8192u);
    for (std::size_t i = bytes.size() - 4096; i < bytes.size(); ++i)
      bytes[i] = static_cast<char>((i * 7919) >> 3);
    std::ofstream(provider.fileFor("vlback"), std::ios::binary | std::ios::trunc) << bytes;
  }

  flow.launch();
  auto* alert = flow.topPopUp<vlback::AlertWindow>();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, vlback::SalvageNotice::TITLE);
  EXPECT_NE(alert->body.find("your pain history"), std::string::npos) << alert->body;
  EXPECT_EQ(alert->body.find("postcode"), std::string::npos) << alert->body;
  // The disclaimer stays accepted and the postcode and areas are kept.
  EXPECT_FALSE(flow.runs("expect-text I Accept"));
  EXPECT_TRUE(flow.has("store", "postcode=\"LS1 4AB\"")) << flow.run("store");
  EXPECT_TRUE(flow.has("store", "painLocations_arr=[\"id_2\"]")) << flow.run("store");

  flow.relaunch();
  EXPECT_EQ(flow.topPopUp<vlback::AlertWindow>(), nullptr);
}
