// The search reply's bounds over a directory denser than any reply may hold: the nearest
// are listed up to the limit with a message that more were found, and a directory whose
// texts are far longer than an import allows still gets a reply the application takes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Directory.h"
#include "DirectoryImport.h"
#include "SampleService.h"
#include "app/utils/BackendReplies.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;

struct ReplyBoundsTest : ::testing::Test {
  void SetUp() override {
    // 300 practitioners in a line going north from the centre of SE1, 0.01 miles apart.
    std::string csv = "id,latitude,longitude,surname,description\n";
    for (int i = 1; i <= 300; ++i)
      csv += std::to_string(i) + "," + std::to_string(51.4985 + i * 0.01 / 69.17) + ",-0.0895,Surname,Text\n";
    const auto built =
        backend::DirectoryImport::build(csv, "code,latitude,longitude\nSE1,51.4985,-0.0895\n", file);
    ASSERT_TRUE(built) << built.error();
  }

  json search(std::size_t limit, const std::string& range = "20") {
    auto directory = backend::Directory::openFile(file);
    EXPECT_TRUE(directory);
    if (!directory) return {};
    const backend::SampleService service(directory.value(), limit);
    const std::string reply = service.search({{"format", "json"}, {"postcode", "SE1"}, {"range", range}});
    // Whatever it holds, the application reads it.
    const auto read = vlback::BackendReplies::parseSearch(reply, {});
    EXPECT_EQ(read.kind, vlback::BackendReplies::SearchOutcome::Kind::Found) << read.message;
    return json::parse(reply);
  }

  testing_support::TempFolder folder{"vlback-reply-bounds"};
  std::string file = (folder.path() / "directory.sqlite").string();
};

}  // namespace

TEST_F(ReplyBoundsTest, TheNearestUpToTheLimitWithAMessageWhenMoreWereFound) {
  const json full = search(backend::SampleService::DEFAULT_MAX_RESULTS);
  ASSERT_EQ(full.at("data").size(), 200u);
  EXPECT_EQ(full.at("data").front().at("id"), 1);
  EXPECT_EQ(full.at("data").back().at("id"), 200);
  EXPECT_EQ(full.at("message"), "The nearest 200 practitioners are listed; more were found within 20 miles.");
  // The limit is a setting; a range that holds fewer says nothing more.
  EXPECT_EQ(search(5).at("data").size(), 5u);
  const json few = search(200, "0.505");
  EXPECT_EQ(few.at("data").size(), 50u);
  EXPECT_EQ(few.at("message"), "");
}

TEST_F(ReplyBoundsTest, TextsLongerThanAnImportAllowsStillGiveAReplyTheApplicationTakes) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE practitioners SET description = printf('%.50000c', 'x')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  const json reply = search(backend::SampleService::DEFAULT_MAX_RESULTS);
  EXPECT_LE(reply.dump().size(), backend::SampleService::MAX_REPLY_BYTES + 200);
  EXPECT_GT(reply.at("data").size(), 10u);
  EXPECT_LT(reply.at("data").size(), 200u);
  EXPECT_NE(reply.at("message").get<std::string>().find("more were found"), std::string::npos);
}
