// The web service's three replies as a hostile or broken server would send them, through
// the driver into the running application: each ends in the reply's own failure path (the
// search's message, the announcement or the specialty list ignored), or is shown held to
// its limits; nothing crashes, and the process stays small.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "HomeFlowFixture.h"
#include "app/Model.h"
#include "app/ui/Announcement.h"
#include "app/utils/BackendReplies.h"
#include "kit/ScrollContainer.h"

namespace {

using nlohmann::json;
using vlback::BackendReplies;

// The limit holds for the normal build (its peak here is about 110 MB). The address
// sanitizer's shadow memory and quarantine make every process about three times larger, so
// its build is held to a proportionate bound instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr long MEMORY_LIMIT_MB = 900;
#else
constexpr long MEMORY_LIMIT_MB = 300;
#endif

// Gives well-formed JSON, so the nesting depth is the sole fault: deep(3) is "[[[]]]", and
// deep(100'000) is 200,000 brackets that a parser recursing without a limit could overflow its
// stack on.
std::string deep(std::size_t levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}
// Appends ten characters at a time, so it stops at exactly 1,000,000 after 100,000 rounds. The
// spaces leave word breaks throughout, unlike the run of W's in AnnouncementHugeWordlessTitle.
std::string huge() {
  std::string text;
  while (text.size() < 1'000'000) text += "sore back ";
  return text;
}

// ru_maxrss is the high-water mark of the whole process, counted in kilobytes on Linux, hence the
// division by 1024. It never falls, so when several cases share one process a later case also sees
// the peak of the earlier ones.
long peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

enum class Endpoint { Announcement, Search, Specialties };

// The body is a function rather than a string, so the megabyte texts are built when a case runs
// and not when the list of cases is made. The name becomes part of the test's name, so it must be
// unique and hold nothing but letters, digits and underscores.
struct HostileCase {
  const char* name;
  Endpoint endpoint;
  std::function<std::string()> body;
  // Announcement: the popup's title ("" for none shown). Search: the start of the error
  // message ("" for none). Specialties: unused (the reply must be ignored).
  std::string expected;
};

// Overwrites fields of an otherwise valid reply, so a case names just what is wrong with it:
// {"uid", -5} still carries the title "News" and the text "Body".
std::string announcement(const json& fields) {
  json reply = {{"uid", 9}, {"title", "News"}, {"text", "Body"}};
  reply.update(fields);
  return reply.dump();
}

// A search reply succeeds by default; a case that passes its own "code" replaces the 200.
std::string search(const json& fields) {
  json reply = {{"code", 200}};
  reply.update(fields);
  return reply.dump();
}

// Expected messages are compared as prefixes, so PARSE alone accepts whatever detail follows it,
// while SearchDeep adds the detail that must come right after.
const std::string PARSE = std::string(BackendReplies::PARSE_PROBLEM);

std::vector<HostileCase> cases() {
  return {
      {"AnnouncementNotJson", Endpoint::Announcement, [] { return std::string("<html>502</html>"); }, ""},
      {"AnnouncementNotAnObject", Endpoint::Announcement, [] { return std::string("[1,2]"); }, ""},
      {"AnnouncementTitleOfWrongType", Endpoint::Announcement,
       [] {
         return announcement({{"title", json::array({1})}});
       },
       ""},
      {"AnnouncementUidAsText", Endpoint::Announcement,
       [] {
         // A number written as text is accepted, so the popup appears with the default title. The
         // next case shows the other side: text that is no number has the announcement ignored.
         return announcement({{"uid", "12"}});
       },
       "News"},
      {"AnnouncementUidNotANumber", Endpoint::Announcement,
       [] {
         return announcement({{"uid", "twelve"}});
       },
       ""},
      {"AnnouncementUidNegative", Endpoint::Announcement,
       [] {
         return announcement({{"uid", -5}});
       },
       ""},
      {"AnnouncementUidPast32Bits", Endpoint::Announcement,
       [] {
         // Larger than the greatest unsigned 32-bit value, 4,294,967,295; the announcement must be
         // dropped rather than shown under a wrapped uid.
         return announcement({{"uid", 99999999999LL}});
       },
       ""},
      {"AnnouncementHugeTexts", Endpoint::Announcement,
       [] {
         return announcement({{"title", "Huge " + huge()},
                              {"text", huge()},
                              {"action_label", huge()},
                              {"action_url", "https://a.org/" + huge()}});
       },
       "Huge"},
      {"AnnouncementHugeWordlessTitle", Endpoint::Announcement,
       [] {
         // One unbroken word of a million letters: shortening it cannot depend on finding a space
         // to cut at.
         return announcement({{"title", std::string(1'000'000, 'W')}});
       },
       "W"},
      {"AnnouncementDeep", Endpoint::Announcement,
       [] { return "{\"uid\":9,\"title\":" + deep(100'000) + "}"; }, ""},
      {"AnnouncementHtmlIsPlainText", Endpoint::Announcement,
       [] {
         return announcement({{"title", "<b>Bold</b><script>x()</script>"}, {"text", "<p>&amp;</p>"}});
       },
       "<b>Bold</b><script>x()</script>"},

      {"SearchNotJson", Endpoint::Search, [] { return std::string("<html>502</html>"); }, PARSE},
      {"SearchDeep", Endpoint::Search, [] { return "{\"code\":200,\"data\":" + deep(100'000) + "}"; },
       PARSE + "lists and objects nest deeper than 64 levels"},
      {"SearchDataOfWrongType", Endpoint::Search,
       [] {
         return search({{"data", "none"}});
       },
       PARSE},
      {"SearchCodeAsTextWithMessage", Endpoint::Search,
       [] {
         // The code counts as a failure although it is text, and the server's own message is
         // passed on with its tags left as plain characters.
         return search({{"code", "500"}, {"message", "<b>Down</b>"}});
       },
       "<b>Down</b>"},
      {"SearchHugeMessage", Endpoint::Search,
       [] {
         return search({{"code", 500}, {"message", huge()}});
       },
       "sore back sore back"},
      {"SearchIdNotANumber", Endpoint::Search,
       [] {
         // The braces nest as list, object, pair: this is a "data" list of one practitioner whose
         // id is "abc".
         return search({{"data", {{{"id", "abc"}}}}});
       },
       PARSE},
      {"SearchIdNegativeAndTextual", Endpoint::Search,
       [] {
         // Two practitioners, one with a negative id and one with its id as text; neither may fail
         // the reply, whereas "abc" above does.
         return search({{"data", {{{"id", -3}}, {{"id", "7"}}}}});
       },
       ""},
      {"SearchHugeFields", Endpoint::Search,
       [] {
         return search(
             {{"data", {{{"id", 1}, {"surname", huge()}, {"description", huge()}, {"website", huge()}}}}});
       },
       ""},
      {"SearchHtmlInFields", Endpoint::Search,
       [] {
         return search({{"data", {{{"id", 2}, {"surname", "<img src=x onerror=y>"}}}}});
       },
       ""},

      {"SpecialtiesNotJson", Endpoint::Specialties, [] { return std::string("<html>"); }, ""},
      {"SpecialtiesNotAList", Endpoint::Specialties, [] { return std::string("{\"id\":1}"); }, ""},
      {"SpecialtiesIdsOfWrongType", Endpoint::Specialties,
       [] {
         return json::array({{{"id", "abc"}, {"name", "X"}}}).dump();
       },
       ""},
      {"SpecialtiesDeep", Endpoint::Specialties, [] { return deep(100'000); }, ""},
      {"SpecialtiesHugeName", Endpoint::Specialties,
       [] {
         // "stored" is a marker for the test's last branch, not a text to compare: this list is
         // accepted, negative id included, and its name must come out shortened.
         return json::array({{{"id", -1}, {"name", huge()}}}).dump();
       },
       "stored"},
  };
}

class HostileReplies : public ::testing::TestWithParam<HostileCase> {};

// Serves the case's body at the path of its endpoint before the launch, because the announcement
// is already expected on screen when toHome() returns. The search and the specialty list are then
// requested by hand. The three branches check the outcome, and the memory bound at the end applies
// to them all.
TEST_P(HostileReplies, EndInTheirFailurePathOrWithinLimits) {
  const HostileCase& c = GetParam();
  HomeFlow flow("iphone5");
  const std::string path = c.endpoint == Endpoint::Announcement ? "cached/notification.json"
                           : c.endpoint == Endpoint::Search     ? "practitioners.php"
                                                                : "cached/specialities.json";
  flow.serve(path, c.body());
  flow.launch();
  flow.toHome();
  vlback::Model& model = vlback::Model::getInstance();

  if (c.endpoint == Endpoint::Announcement) {
    auto* shown = flow.topPopUp<vlback::Announcement>();
    ASSERT_NE(shown, nullptr) << "the tip, at least";
    // When the announcement is ignored a popup still appears, the tip, so isTip tells the two
    // outcomes apart and a null popup would be a failure in itself.
    if (c.expected.empty()) {
      EXPECT_TRUE(shown->isTip);
    } else {
      ASSERT_FALSE(shown->isTip);
      EXPECT_TRUE(shown->title.starts_with(c.expected)) << shown->title.substr(0, 80);
      EXPECT_LE(shown->title.size(), BackendReplies::MAX_SHORT_TEXT);
      EXPECT_LE(shown->body.size(), BackendReplies::MAX_LONG_TEXT);
      // The close button must still be reachable and working with a title and body at their
      // limits.
      flow.run("tap-name close");
      EXPECT_EQ(flow.topPopUp<vlback::Announcement>(), nullptr);
    }
  } else if (c.endpoint == Endpoint::Search) {
    // If neither callback runs, this text stays and is printed by the failing check, which tells
    // silence from a wrong message.
    std::string error = "(none)";
    bool received = false;
    model.searchForPractitioners(
        {{"format", "json"}, {"postcode", "AB1 2CD"}}, [&] { received = true; },
        [&](const std::string& message) { error = message; });
    // The callbacks hold references to the locals above, so the reply has to arrive within this
    // block; the wait lets it through.
    flow.run("wait 16");
    if (c.expected.empty()) {
      EXPECT_TRUE(received) << error;
      ASSERT_TRUE(model.practitioners_arr);
      for (const auto& p : *model.practitioners_arr) {
        EXPECT_LE(p->surname.size(), BackendReplies::MAX_SHORT_TEXT);
        EXPECT_LE(p->description.size(), BackendReplies::MAX_LONG_TEXT);
      }
      // Shown in the list and in the detail, as the user would see them.
      flow.run("show practitioner");
      flow.run("wait 400");
      // The detail shows the selected practitioner, so the selection comes before the screen.
      // front() needs a list that is not empty, and each search case that expects success sends at
      // least one entry.
      model.selectPractitionerViaID(model.practitioners_arr->front()->id);
      flow.run("show practitioner_detail");
      flow.run("wait 400");
    } else {
      EXPECT_FALSE(received);
      EXPECT_TRUE(error.starts_with(c.expected)) << error.substr(0, 120);
      // A server message is bounded too: the million characters of SearchHugeMessage must be cut
      // to at most 256 more than the length of the parse problem's text.
      EXPECT_LE(error.size(), BackendReplies::PARSE_PROBLEM.size() + 256);
    }
  } else {
    // The list held before the request is the reference: a refused reply must neither empty it nor
    // add to it.
    const std::size_t before = model.specialties_arr.size();
    model.getSpecialtiesFromAPI();
    flow.run("wait 16");
    if (c.expected == "stored") {
      ASSERT_EQ(model.specialties_arr.size(), 1u);
      EXPECT_LE(model.specialties_arr[0].name.size(), BackendReplies::MAX_SHORT_TEXT);
    } else {
      EXPECT_EQ(model.specialties_arr.size(), before);
      // A refused list must not be recorded as an update either, so the store may hold no
      // lastUpdated line.
      for (const std::string& line : flow.lines("store"))
        EXPECT_FALSE(line.starts_with("lastUpdated=")) << line;
    }
  }
  // Another second of running lets the cost of laying out and drawing the texts count towards the
  // peak.
  flow.run("wait 1000");
  EXPECT_LT(peakMegabytes(), MEMORY_LIMIT_MB);
}

// Every line of text costs the same height of drawn pixels however short it is: an
// announcement of 300,000 short lines is read as its first lines, and its popup is
// scrolled to the end and closed like any other.
TEST(HostileRepliesLines, AnAnnouncementOfManyShortLinesScrollsToItsEndAndCloses) {
  std::string text;
  // Just 600,000 characters, fewer than huge() gives, but 300,000 lines: the line limit is what is
  // tested here, besides the length limit.
  for (int i = 0; i < 300'000; ++i) text += "x\n";
  HomeFlow flow("iphone5");
  flow.serve("cached/notification.json", json{{"uid", 9}, {"title", "News"}, {"text", text}}.dump());
  flow.launch();
  flow.toHome();
  auto* shown = flow.topPopUp<vlback::Announcement>();
  ASSERT_NE(shown, nullptr);
  ASSERT_FALSE(shown->isTip);
  EXPECT_LE(static_cast<std::size_t>(std::count(shown->body.begin(), shown->body.end(), '\n')),
            BackendReplies::MAX_LONG_TEXT_LINES);
  // The cut falls right after a line's "x", with an ellipsis (U+2026) in place of the rest, not
  // after a dangling line break.
  EXPECT_TRUE(shown->body.ends_with("x\u2026"));
  kit::ScrollContainer& scroller = shown->scroller();
  ASSERT_GT(scroller.maxVerticalScrollPosition(), 0);
  // Each drag moves the finger up by 700 and the wait lets the throw settle. The bound of 200
  // turns a scroller that is stuck short of its end into a failed check below instead of an
  // endless loop.
  for (int i = 0; i < 200 && scroller.verticalScrollPosition() < scroller.maxVerticalScrollPosition(); ++i) {
    flow.run("drag 320 900 320 200");
    flow.run("wait 2000");
  }
  EXPECT_EQ(scroller.verticalScrollPosition(), scroller.maxVerticalScrollPosition());
  flow.run("tap-name close");
  EXPECT_EQ(flow.topPopUp<vlback::Announcement>(), nullptr);
  flow.run("wait 1000");
  EXPECT_LT(peakMegabytes(), MEMORY_LIMIT_MB);
}

INSTANTIATE_TEST_SUITE_P(Endpoints, HostileReplies, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
