/*
 * Feeds malformed, misshapen and valid JSON to the content readers and checks both how many
 * records come back and how many error lines were logged. The readers table hides the different
 * record types behind one counting call, so the same faults can be run against each reader.
 * ErrorLog listens to the shared platform log for as long as it lives, so it must be created
 * before the call it watches, and its scope decides which lines are counted. The last tests go
 * through the embedded files instead of literal texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/embeds/ContentFile.h"
#include "app/embeds/ExerciseCatalogue.h"
#include "app/embeds/GlossaryTerms.h"
#include "app/embeds/Specialties.h"
#include "app/embeds/Tips.h"
#include "platform/Log.h"

namespace {

// Collects the error lines logged while it lives, and keeps them off stderr: these
// faults are expected.
class ErrorLog {
 public:
  ErrorLog()
      : sink_(platform::Log::addSink([this](platform::LogLevel level, std::string_view line) {
          // Lines of other levels are ignored, so the counts below speak of errors alone.
          if (level == platform::LogLevel::Error) lines_.emplace_back(line);
        })) {
    platform::Log::setStderrEnabled(false);
  }
  // Stderr is switched on whatever its earlier state, so the lifetimes of two ErrorLogs should not
  // overlap.
  ~ErrorLog() { platform::Log::setStderrEnabled(true); }
  // The sink holds this object's address; a copy would not receive the lines itself.
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  // Declared before sink_, so the list exists before the sink can be called and is destroyed after
  // the handle.
  std::vector<std::string> lines_;
  platform::Log::SinkHandle sink_;
};

struct Reader {
  const char* name;
  std::function<std::size_t(std::string_view)> count;  // records parsed from a text
};

// The order matters: Case::reader below is an index into this table, with 0 for tips, 1 for
// glossary, 2 for exercises and 3 for specialties.
const Reader readers[] = {
    {"tips", [](std::string_view t) { return vlback::Tips::parse(t, "test").size(); }},
    {"glossary", [](std::string_view t) { return vlback::GlossaryTerms::parse(t, "test").size(); }},
    {"exercises", [](std::string_view t) { return vlback::ExerciseCatalogue::parse(t, "test").size(); }},
    {"specialties", [](std::string_view t) { return vlback::Specialties::parse(t, "test").size(); }},
};

}  // namespace

TEST(ContentReaders, DocumentsThatAreNotArraysGiveEmptyListsAndAreLogged) {
  for (const Reader& reader : readers) {
    // The first three are not valid JSON at all; the last three are valid, but their top level is
    // an object, a string and null.
    for (const char* text : {"", "not json", "[1, 2", "{\"id\": 1}", "\"text\"", "null"}) {
      // A new log for each text, so a size of 1 means one line for this fault and not a sum over
      // several.
      ErrorLog log;
      EXPECT_EQ(reader.count(text), 0u) << reader.name << ": " << text;
      EXPECT_EQ(log.lines().size(), 1u) << reader.name << ": " << text;
    }
  }
}

// One element of the wrong shape empties the list rather than leaving a hole that
// would shift the indexes after it.
TEST(ContentReaders, ARecordOfTheWrongShapeEmptiesTheWholeList) {
  // A complete, valid exercise; the bad exercises below each change one field of it.
  const std::string exercise =
      R"({"id": 1, "name": "A", "copy": "c", "videoID": "v", "animID": "A", "painAreas": [0]})";
  struct Case {
    std::size_t reader;
    std::string good;
    std::string bad;
  };
  // The faults are a wrong element type, a missing field, null, a string for a number, a number
  // for a list, a string inside a list, a fraction, an id out of range and an array for an object.
  // The id 4294967301 is 2^32 + 5, so cutting it to 32 bits would give a plausible 5.
  const Case cases[] = {
      {0, R"(["a tip"])", R"(["a tip", 3])"},
      {1, R"([{"name": "Coccyx ", "description": "d"}])", R"([{"name": "Coccyx "}])"},
      {1, R"([{"name": "Coccyx ", "description": "d"}])", R"([{"name": "Coccyx ", "description": null}])"},
      {2, "[" + exercise + "]", R"([{"id": "1", "name": "A", "copy": "c", "videoID": "v", "animID": "A",
                                    "painAreas": [0]}])"},
      {2, "[" + exercise + "]", R"([{"id": 1, "name": "A", "copy": "c", "videoID": "v", "animID": "A",
                                    "painAreas": 0}])"},
      {2, "[" + exercise + "]", R"([{"id": 1, "name": "A", "copy": "c", "videoID": "v", "animID": "A",
                                    "painAreas": [0, "3"]}])"},
      {2, "[" + exercise + "]", R"([{"id": 1.5, "name": "A", "copy": "c", "videoID": "v", "animID": "A",
                                    "painAreas": [0]}])"},
      {3, R"([{"id": 5, "name": "Osteopathy"}])", R"([{"id": 5, "name": "Osteopathy"}, {"id": 4294967301,
                                    "name": "Massage"}])"},
      {3, R"([{"id": 5, "name": "Osteopathy"}])", R"([{"id": 5, "name": "Osteopathy"}, ["id", 4]])"},
  };
  for (const Case& c : cases) {
    const Reader& reader = readers[c.reader];
    // The good text proves that the reader accepts this shape, so the empty result for the bad one
    // comes from the difference between them. It is read before the log exists and adds nothing to
    // its count.
    EXPECT_EQ(reader.count(c.good), 1u) << reader.name << ": " << c.good;
    ErrorLog log;
    EXPECT_EQ(reader.count(c.bad), 0u) << reader.name << ": " << c.bad;
    EXPECT_EQ(log.lines().size(), 1u) << reader.name << ": " << c.bad;
  }
}

TEST(ContentReaders, KeepEveryFieldAsWritten) {
  // In a raw string \n stays a backslash and an n, which the JSON parser turns into the line
  // breaks expected below. The unknown field "extra" must not cause a rejection.
  const auto records = vlback::ExerciseCatalogue::parse(
      R"([{"id": 22, "name": "Wrist Rolling", "copy": "a\n\nb", "videoID": "abcdefghijk",
           "animID": "WristRolling", "painAreas": [6, 7], "extra": true}])",
      "test");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].id, 22);
  EXPECT_EQ(records[0].name, "Wrist Rolling");
  EXPECT_EQ(records[0].copy, "a\n\nb");
  EXPECT_EQ(records[0].videoID, "abcdefghijk");
  EXPECT_EQ(records[0].animID, "WristRolling");
  EXPECT_EQ(records[0].painAreas, (std::vector<int>{6, 7}));
  const auto entries =
      vlback::GlossaryTerms::parse(R"([{"name": "Tai&nbsp;chi ", "description": "Slow – calm. "}])", "t");
  ASSERT_EQ(entries.size(), 1u);
  // Neither the entity nor the trailing blank may be decoded or trimmed by the reader.
  EXPECT_EQ(entries[0].name, "Tai&nbsp;chi ");
  EXPECT_EQ(entries[0].description, "Slow – calm. ");
  EXPECT_TRUE(vlback::Tips::parse("[]", "t").empty());
}

TEST(ContentReaders, AMissingEmbeddedFileIsLoggedAndReadsAsEmpty) {
  ErrorLog log;
  EXPECT_TRUE(vlback::ContentFile::text("content/no-such-file.json").empty());
  // ASSERT rather than EXPECT, because the next line reads the first element.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("content/no-such-file.json"), std::string::npos);
}

TEST(ContentReaders, TheEmbeddedFilesLoadOnceAndStay) {
  ErrorLog log;
  const auto* first = &vlback::ExerciseCatalogue::records();
  // Equal addresses show that both calls return the same list and not a freshly parsed one.
  EXPECT_EQ(first, &vlback::ExerciseCatalogue::records());
  EXPECT_FALSE(vlback::Tips::texts().empty());
  EXPECT_FALSE(vlback::GlossaryTerms::entries().empty());
  EXPECT_FALSE(vlback::Specialties::records().empty());
  EXPECT_TRUE(log.lines().empty());
}
