/*
 * Drives the SQLite key-value store on real files: values survive reopening, files stay private,
 * damaged databases are set aside and salvaged, failed writes are undone, and a killed writer
 * loses nothing it had acknowledged. Tests open stores by name in a fresh folder, and many then
 * change the file from outside, by raw SQL or overwritten bytes, before reading through a store
 * again. The log is gathered too, since some tests check what it says. A test that copies a
 * database's bytes first closes the store and checkpoints the write-ahead log, because recent
 * writes may otherwise lie outside the main file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/desktop/SqliteStoreProvider.h"

namespace fs = std::filesystem;
using nlohmann::json;
using platform::SqliteStoreProvider;

namespace {

// The store's folder is a subfolder that SetUp names but does not create, so opening a store has
// to make it.
struct StoreFolder : ::testing::Test {
  fs::path folder;
  std::vector<std::string> logged;
  platform::Log::SinkHandle sink = platform::Log::addSink(
      [this](platform::LogLevel, std::string_view line) { logged.emplace_back(line); });

  void SetUp() override {
    // A writable array, because mkdtemp replaces the six X's in place.
    char pattern[] = "/tmp/vl-store-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = fs::path(pattern) / "data";
  }
  // Removes the parent, which is the folder mkdtemp made, and the data folder with it.
  void TearDown() override { fs::remove_all(folder.parent_path()); }

  // A new provider on each call, so nothing kept in a provider object can carry over from one open
  // to the next.
  SqliteStoreProvider provider() const { return SqliteStoreProvider(folder); }

  // Runs SQL on the store's file through a connection of its own, as another program
  // (or damage) would.
  void rawSql(const std::string& name, const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(provider().fileFor(name).c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message belongs to SQLite and is null on success, so it is copied before being freed.
    // The result is asserted only after the connection is closed, so that a failure does not leave
    // it open.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << message;
  }

  // Finds damaged databases by the ".broken-" in their names. The folder must exist, or the
  // iterator throws.
  std::vector<fs::path> setAside() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().find(".broken-") != std::string::npos) out.push_back(entry.path());
    }
    return out;
  }

  bool loggedContaining(const std::string& text) const {
    for (const auto& line : logged)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

// Reads the bytes unchanged; a file that cannot be opened gives an empty string.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST_F(StoreFolder, EveryKindOfValueSurvivesReopening) {
  // Picked for the edges: 64-bit limits that would lose digits as a double, empty text and
  // containers, text beyond ASCII, and a key and a value that would break SQL pasted together from
  // strings.
  const std::vector<std::pair<std::string, json>> values = {
      {"tipOn", false},
      {"disclaimerSeen", true},
      {"lastSeenTipIDX", 0},
      {"negative", -42},
      {"lastUpdated", std::int64_t{1'700'000'123'456}},
      {"int64max", std::numeric_limits<std::int64_t>::max()},
      {"int64min", std::numeric_limits<std::int64_t>::min()},
      {"real", 0.1},
      {"postcode", "SW1A 1AA"},
      {"unicode", "Zoë — 背中 ✓"},
      {"empty", ""},
      {"painLocations_arr", json::array()},
      {"recordedPainData_arr", json::array({{{"level", 2}, {"time", 1'699'999'999'999LL}}})},
      {"notifications_dict",
       json::parse(R"([null, {"idx":1,"exID":"a","isOn":true,"fireTime":1700000000000}])")},
      {"record", json::object()},
      {"with'quote\"and;--", "value'); DROP TABLE kv;--"},
  };
  {
    // The inner scope closes this store, so what follows is read from the file by a new one.
    auto store = provider().open("vlback");
    for (const auto& [key, value] : values) ASSERT_TRUE(store->put(key, value).ok()) << key;
  }
  auto reopened = provider().open("vlback");
  const auto all = reopened->readAll();
  ASSERT_EQ(all.size(), values.size());
  for (const auto& [key, value] : values) {
    EXPECT_EQ(all.at(key), value) << key;
    EXPECT_EQ(reopened->get(key), value) << key;
  }
  // JSON numbers compare equal across integer and floating types, so the comparison above would
  // not notice a changed type.
  EXPECT_TRUE(all.at("lastUpdated").is_number_integer());
  EXPECT_EQ(all.at("lastUpdated").get<std::int64_t>(), 1'700'000'123'456);
  EXPECT_FALSE(reopened->get("absent"));
  EXPECT_TRUE(provider().open("other")->readAll().empty()) << "stores are kept apart by name";
}

TEST_F(StoreFolder, FilesArePrivateToTheUser) {
  auto store = provider().open("vlback");
  // A write while the store stays open, so that SQLite's side files exist when the folder is
  // listed.
  ASSERT_TRUE(store->put("k", 1).ok());
  struct stat info {};
  int files = 0;
  // The database and the write-ahead log and index SQLite keeps beside it.
  for (const auto& entry : fs::directory_iterator(folder)) {
    ASSERT_EQ(stat(entry.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << entry.path();
    ++files;
  }
  // Without this the loop would also pass on an empty folder.
  EXPECT_GE(files, 2);
  store.reset();
  // 0644 lets group and others read; the next open has to take that away.
  ASSERT_EQ(chmod(provider().fileFor("vlback").c_str(), 0644), 0);
  store = provider().open("vlback");
  ASSERT_EQ(stat(provider().fileFor("vlback").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "a file left readable by others is made private again";
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // A name cannot lead out of the folder.
  EXPECT_EQ(provider().fileFor("../escape").parent_path(), folder);
}

TEST_F(StoreFolder, ADamagedFileIsSetAsideAndAFreshStoreUsed) {
  struct Damage {
    const char* what;
    std::string bytes;
  };
  std::string truncated;
  {
    auto store = provider().open("big");
    // A value of 200,000 bytes runs over many pages, so cutting the file to a third leaves a real
    // database header with most of its pages gone.
    ASSERT_TRUE(store->put("blob", std::string(200'000, 'x')).ok());
    store.reset();
    rawSql("big", "PRAGMA wal_checkpoint(TRUNCATE)");
    const std::string whole = readFile(provider().fileFor("big"));
    truncated = whole.substr(0, whole.size() / 3);
  }
  const Damage damages[] = {{"not a database", "this is no database, only some text\n"},
                            {"truncated", truncated}};
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    // Clears away the file set aside in the previous round, so that exactly one is expected below.
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(provider().fileFor("vlback"), std::ios::binary) << d.bytes;
    logged.clear();

    auto store = provider().open("vlback");
    EXPECT_TRUE(store->readAll().empty());
    ASSERT_TRUE(store->put("tipOn", false).ok());
    // Read through a second store while the first is still open, which shows the value reached the
    // shared file.
    EXPECT_EQ(provider().open("vlback")->get("tipOn"), json(false));

    const auto aside = setAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), d.bytes) << "the damaged file is kept as it was";
    EXPECT_TRUE(loggedContaining("moved it aside"));
  }
}

// A store as a user's would be after some months, twelve keys of all sizes; the big
// lists run over many pages of their own.
std::vector<std::pair<std::string, json>> twelveKeys() {
  // Hourly samples, 3,600,000 ms apart, with levels going round from 0 to 5. Everything follows
  // from the index, so each run stores the same values.
  json samples = json::array();
  for (int i = 0; i < 2000; ++i)
    samples.push_back({{"level", i % 6}, {"time", 1767225600000LL + i * 3600000LL}});
  json practitioners = json::array();
  for (int i = 0; i < 300; ++i)
    practitioners.push_back({{"id", i}, {"firstname", "Name" + std::to_string(i)}, {"city", "Leeds"}});
  return {{"tipOn", false},
          {"announcementOn", true},
          {"lastSeenTipIDX", 7},
          {"lastSeenAnnouncementID", 3},
          {"specialties_arr", json::array({{{"id", 1}, {"name", "Back"}}})},
          {"lastUpdated", 1767225600123LL},
          {"practitioners_arr", practitioners},
          {"painLocations_arr", json::array({"id_1", "id_4"})},
          {"recordedPainData_arr", samples},
          {"postcode", "LS1 4AB"},
          {"notifications_dict", json::array({nullptr, {{"idx", 1}, {"title", "Stretch"}}})},
          {"disclaimerSeen", true}};
}

std::vector<std::string> keysOf(const std::vector<std::pair<std::string, json>>& values) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : values) keys.push_back(key);
  return keys;
}

TEST_F(StoreFolder, ADamagedStoreGivesBackEveryValueThatStillReads) {
  const auto values = twelveKeys();
  const auto keys = keysOf(values);
  struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
    // The fewest of the twelve values that must come back: 11 allows one loss, 12 none.
    std::size_t atLeastKept;
  };
  constexpr std::size_t PAGE = 4096;
  // Overwrites a range with a xorshift sequence from a fixed seed, so the damage is the same on
  // each run. It stops at the end of the buffer.
  auto noise = [](std::string& bytes, std::size_t at, std::size_t count) {
    std::uint32_t x = 2463534242u;
    for (std::size_t i = at; i < at + count && i < bytes.size(); ++i) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      bytes[i] = static_cast<char>(x);
    }
  };
  // Dividing and multiplying by PAGE rounds down to a page start: in a file of 200,000 bytes the
  // middle page starts at 24 * 4096 = 98,304. The truncated case keeps 1000 bytes beyond such a
  // boundary, so the cut falls inside a page. The first 100 bytes of the file are SQLite's
  // database header.
  const Damage damages[] = {
      {"bad last page", [&](std::string& b) { noise(b, b.size() - PAGE, PAGE); }, 11},
      {"bad data page", [&](std::string& b) { noise(b, b.size() / 2 / PAGE * PAGE, PAGE); }, 11},
      {"truncated", [&](std::string& b) { b.resize(b.size() * 2 / 3 / PAGE * PAGE + 1000); }, 10},
      {"random header", [&](std::string& b) { noise(b, 0, 100); }, 12},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    fs::remove_all(folder);
    {
      auto store = provider().open("vlback");
      ASSERT_TRUE(store->putAll(values).ok());
    }
    // Moves everything into the main file, since only that file is copied and damaged below.
    rawSql("vlback", "PRAGMA wal_checkpoint(TRUNCATE)");
    std::string bytes = readFile(provider().fileFor("vlback"));
    // More than 81,920 bytes, so the damaged pages are a small part of the file.
    ASSERT_GT(bytes.size(), 20 * PAGE);
    d.apply(bytes);
    std::ofstream(provider().fileFor("vlback"), std::ios::binary | std::ios::trunc) << bytes;
    logged.clear();

    // The expected keys are passed in so that values which cannot be read can still be named as
    // lost.
    auto store = provider().open("vlback", keys);
    const auto salvage = store->salvaged();
    ASSERT_TRUE(salvage);
    // Every key is either back, exactly as it was, or named as lost.
    EXPECT_GE(salvage->kept.size(), d.atLeastKept) << ::testing::PrintToString(salvage->lost);
    // With the loop below, this accounts for all twelve keys: a value may be lost, but not
    // silently.
    EXPECT_EQ(salvage->kept.size() + salvage->lost.size(), values.size())
        << ::testing::PrintToString(salvage->kept) << ::testing::PrintToString(salvage->lost);
    const auto read = store->readAll();
    for (const auto& [key, value] : values) {
      const bool kept = std::find(salvage->kept.begin(), salvage->kept.end(), key) != salvage->kept.end();
      if (kept) {
        ASSERT_TRUE(read.count(key)) << key;
        EXPECT_EQ(read.at(key), value) << key;
      } else {
        // A key named as lost must be wholly absent, not present with a partial value.
        EXPECT_FALSE(read.count(key)) << key;
      }
    }
    EXPECT_TRUE(loggedContaining("kept ")) << "the log names what was kept and lost";

    // The damaged file is kept beside the fresh one as it was, and the next start is
    // an ordinary one.
    const auto aside = setAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), bytes);
    // Closed first, so that the next open starts from the file; it finds a sound store and has
    // nothing to salvage.
    store.reset();
    EXPECT_FALSE(provider().open("vlback", keys)->salvaged());
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_EQ(entry.path().string().find(".salvage"), std::string::npos) << entry.path();
  }
}

TEST_F(StoreFolder, AValueThatDoesNotParseReadsAsAbsentWithALogLine) {
  auto store = provider().open("vlback");
  ASSERT_TRUE(store->putAll({{"good", 1}, {"bad", 2}}).ok());
  // Five bytes of broken JSON, the size the log line has to give.
  rawSql("vlback", "UPDATE kv SET value = '{oops' WHERE key = 'bad'");
  EXPECT_FALSE(store->get("bad"));
  const auto all = store->readAll();
  EXPECT_EQ(all.size(), 1u);
  EXPECT_EQ(all.at("good"), json(1));
  EXPECT_TRUE(loggedContaining("\"bad\" (5 bytes) does not parse"));
  // The key "good" contains these letters as well, so a line naming it would also fail here.
  EXPECT_FALSE(loggedContaining("oo"));  // no fragment of the stored value
}

// The JSON library copies and writes nested values by recursion: a value nested deep
// enough would overflow the stack the moment it was read or written.
TEST_F(StoreFolder, AValueNestedTooDeepIsNeitherReadNorWritten) {
  auto store = provider().open("vlback");
  ASSERT_TRUE(store->putAll({{"deep", 1}, {"kept", 2}}).ok());
  // 100,000 opening and 100,000 closing brackets make the 200,000 bytes in the log line. Raw SQL
  // is used because the store itself refuses to write such a value.
  rawSql("vlback", "UPDATE kv SET value = '" + std::string(100000, '[') + std::string(100000, ']') +
                       "' WHERE key = 'deep'");
  EXPECT_FALSE(store->get("deep"));
  EXPECT_EQ(store->readAll().size(), 1u);
  EXPECT_TRUE(loggedContaining(
      "\"deep\" (200000 bytes) does not parse (lists and objects nest deeper than 64 levels)"));

  json built = 1;
  // Wraps the number in 65 lists, one more than the 64 levels allowed.
  for (int i = 0; i < 65; ++i) built = json::array({std::move(built)});
  EXPECT_FALSE(store->putAll({{"kept", 3}, {"built", built}}).ok());
  // Still 2: the refused value took the whole putAll with it, including the acceptable change to
  // this key.
  EXPECT_EQ(store->get("kept"), json(2));
}

TEST_F(StoreFolder, AFailedWriteIsReportedAndKeepsWhatWasStored) {
  auto store = provider().open("vlback");
  ASSERT_TRUE(store->putAll({{"postcode", "E1 6AN"}, {"boom", 0}}).ok());
  // The trigger fires on updates and not on inserts, so both rows had to be stored before it was
  // made. It refuses only "boom"; the postcode in the same putAll must then be undone too.
  rawSql("vlback",
         "CREATE TRIGGER refuse BEFORE UPDATE ON kv WHEN NEW.key = 'boom' BEGIN SELECT RAISE(ABORT, 'disk "
         "full'); END");
  logged.clear();
  const auto failed = store->putAll({{"postcode", "N1 9GU"}, {"boom", 1}});
  ASSERT_FALSE(failed.ok());
  EXPECT_NE(failed.error().find("disk full"), std::string::npos);
  EXPECT_TRUE(loggedContaining("disk full"));
  EXPECT_EQ(store->get("postcode"), json("E1 6AN")) << "the whole write is undone";

  // The bytes 0xFF and 0xFE never occur in UTF-8.
  const auto badText = store->put("postcode", std::string("\xff\xfe"));
  EXPECT_FALSE(badText.ok()) << "text that is not UTF-8 cannot be stored faithfully";
  // A newly opened store looks at the file itself rather than at anything the first one may hold.
  EXPECT_EQ(provider().open("vlback")->get("postcode"), json("E1 6AN"));
  EXPECT_TRUE(store->put("postcode", "N1 9GU").ok()) << "the store goes on working";
}

TEST_F(StoreFolder, AProcessKilledDuringABurstOfWritesLeavesEveryCommittedValueReadable) {
  // Carries the number of each finished write from the child to the parent.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    platform::Log::setStderrEnabled(false);
    // Opened after the fork, because a SQLite connection must not be carried into a child process.
    auto store = provider().open("vlback");
    for (std::uint32_t i = 0;; ++i) {
      json samples = json::array();
      // Lists grow from 1 to 50 samples and start again: write 49 has 50, write 50 has 1. The
      // length and the time let the parent recognise the value of each write.
      for (std::uint32_t j = 0; j <= i % 50; ++j) samples.push_back({{"level", j % 6}, {"time", i}});
      // The exit codes tell a failed write (3) from a failed report (4).
      if (!store->put("k" + std::to_string(i), samples).ok()) _exit(3);
      // Told only once the write returned: from here on it must survive.
      if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(4);
    }
  }
  // The parent must drop its own writing end, or the second read loop would never see the end of
  // the pipe and would hang.
  close(pipeFds[1]);
  std::uint32_t acknowledged = 0;
  std::uint32_t count = 0;
  while (count < 300 && read(pipeFds[0], &acknowledged, sizeof acknowledged) == sizeof acknowledged) ++count;
  // SIGKILL cannot be caught, so the child gets no chance to close its store.
  kill(child, SIGKILL);
  // Writes acknowledged while the kill was on its way count too.
  while (read(pipeFds[0], &acknowledged, sizeof acknowledged) == sizeof acknowledged) ++count;
  close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
  // Numbers start at 0, so the last one is one less than the count; a gap would break this.
  ASSERT_EQ(count, acknowledged + 1);

  auto store = provider().open("vlback");
  const auto all = store->readAll();
  // A log left behind by a killed writer is not damage, so no file may be set aside.
  EXPECT_TRUE(setAside().empty());
  // Stops at the last acknowledged write. One more may have been committed without being reported,
  // and the test asks nothing of it.
  for (std::uint32_t i = 0; i <= acknowledged; ++i) {
    const auto it = all.find("k" + std::to_string(i));
    ASSERT_NE(it, all.end()) << "committed write " << i << " of " << acknowledged << " is lost";
    ASSERT_EQ(it->second.size(), i % 50 + 1);
    EXPECT_EQ(it->second.back()["time"], i);
  }
}

TEST_F(StoreFolder, WhereNoStoreCanBeKeptReadsAreEmptyAndEveryWriteFails) {
  fs::create_directories(folder.parent_path());
  // A plain file takes the folder's path, so the folder cannot be created there.
  std::ofstream(folder) << "a file where the data folder should be";
  auto store = provider().open("vlback");
  EXPECT_TRUE(store->readAll().empty());
  // Opening still gives a usable object; the failure shows only when something is written.
  EXPECT_FALSE(store->put("tipOn", false).ok()) << "a write that cannot be kept is not reported as done";
  EXPECT_EQ(readFile(folder), "a file where the data folder should be");
}
