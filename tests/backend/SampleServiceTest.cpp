// The directory service over HTTP on a free loopback port, answering from the built-in
// sample database: the specialty list, the search by postcode or position with its range,
// network and specialty, its failures (unreadable and out-of-range values among them),
// the map page and its links, and the announcement; each reply read as the application
// reads it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "Directory.h"
#include "SampleServer.h"
#include "app/utils/BackendReplies.h"
#include "platform/UrlEncoding.h"

using nlohmann::json;

namespace {

// ",5,18," : ids joined by commas, one before the first and one after the last.
bool isIdList(const std::string& text) {
  // The length test comes first, so front() and back() are not called on an empty text. It also
  // turns away a lone ",", which would pass as both first and last character; the shortest list is
  // one id, as in ",5,".
  if (text.size() < 3 || text.front() != ',' || text.back() != ',' || text.find(",,") != std::string::npos)
    return false;
  return text.find_first_not_of("0123456789,") == std::string::npos;
}

// Collects the text between the quotes of each href as it stands in the page, with nothing
// decoded, in page order and with repeats kept.
std::vector<std::string> hrefs(const std::string& html) {
  std::vector<std::string> out;
  const std::string mark = "href=\"";
  // The body moves the position past the mark it found, so the next search starts at the value and
  // cannot find the same link again.
  for (auto at = html.find(mark); at != std::string::npos; at = html.find(mark, at)) {
    at += mark.size();
    out.push_back(html.substr(at, html.find('"', at) - at));
  }
  return out;
}

// Each test gets a new fixture, and so a server and port of its own. A fatal failure in SetUp
// keeps the test body from running when no port was bound.
struct SampleServiceTest : ::testing::Test {
  void SetUp() override { ASSERT_GT(port, 0); }

  // The query goes into the path as given, so callers write their own percent escapes. A request
  // that gets no reply is recorded as a failure and gives a null value, on which a caller's at()
  // then throws.
  json search(const std::string& query) {
    const auto reply = client.Get(("/practitioners.php?format=json&" + query).c_str());
    EXPECT_TRUE(reply);
    if (!reply) return {};
    EXPECT_EQ(reply->get_header_value("Content-Type"), "application/json");
    return json::parse(reply->body);
  }

  // A set drops order and repeats, so two replies compare equal when they list the same
  // practitioners, however they are sorted.
  static std::set<int> ids(const json& reply) {
    std::set<int> out;
    for (const json& p : reply.at("data")) out.insert(p.at("id").get<int>());
    return out;
  }

  // The order of these three matters: members are initialised as declared, so the server exists
  // before start(0) runs on it, and the port is known before the client is made from it.
  backend::SampleServer server;
  int port = server.start(0);
  httplib::Client client{"127.0.0.1", port};
};

}  // namespace

TEST(SampleServerStart, BindsAFreePortAndStops) {
  backend::SampleServer a;
  backend::SampleServer b;
  const int first = a.start(0);
  const int second = b.start(0);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  // Both servers are still running here, so the system cannot have handed out the same port twice.
  EXPECT_NE(first, second);
  EXPECT_EQ(a.baseUrl(), "http://127.0.0.1:" + std::to_string(first) + "/");
  backend::SampleServer taken;
  // A port that is already in use makes start() return 0, the value the fixture's SetUp refuses.
  EXPECT_EQ(taken.start(first), 0);
  a.stop();
  httplib::Client gone("127.0.0.1", first);
  // Keeps the check short if the connection attempt hangs instead of being refused at once.
  gone.set_connection_timeout(1);
  EXPECT_FALSE(gone.Get("/cached/notification.json"));
}

TEST_F(SampleServiceTest, SpecialtiesAreTheApplicationsOwnList) {
  const auto reply = client.Post("/cached/specialities.json", "", "application/x-www-form-urlencoded");
  ASSERT_TRUE(reply);
  const json list = json::parse(reply->body);
  ASSERT_TRUE(list.is_array());
  EXPECT_EQ(list.size(), 75u);
  // The whole object is compared, so a field beyond id and name would fail here too.
  EXPECT_EQ(list.front(), (json{{"id", 63}, {"name", "Acupressure"}}));
  // Only POST is the specialty list.
  const auto got = client.Get("/cached/specialities.json");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->status, 404);
}

TEST_F(SampleServiceTest, SearchByPostcodeListsNearestFirstWithEveryField) {
  // Lower case with an encoded space: the search has to find the SE1 district from a full postcode
  // typed this way.
  const json reply = search("postcode=se1%205dq&range=5");
  EXPECT_EQ(reply.at("code"), 200);
  const json& data = reply.at("data");
  ASSERT_FALSE(data.empty());
  double last = 0;
  for (const json& p : data) {
    for (const char* key :
         {"title",   "honours", "firstname", "surname",  "distance",  "description", "telephone", "mobile",
          "email",   "website", "location",  "postcode", "addr1",     "addr2",       "addr3",     "city",
          "country", "county",  "fax",       "kestwell", "quillmere", "specialities"})
      EXPECT_TRUE(p.at(key).is_string()) << key;
    EXPECT_TRUE(isIdList(p.at("specialities").get<std::string>())) << p.at("specialities");
    // Distances travel as text and are turned into numbers before comparing; as text, "10.0" would
    // come before "9.0". Equal distances may follow each other, since each needs only to be no
    // less than the last.
    const double miles = std::stod(p.at("distance").get<std::string>());
    EXPECT_LE(miles, 5.0);
    EXPECT_GE(miles, last);
    last = miles;
    // Drama-range numbers only.
    const std::string phone = p.at("telephone");
    EXPECT_TRUE(phone.find(" 496 0") != std::string::npos || phone.find("7946 0") != std::string::npos ||
                phone.find(" 498 0") != std::string::npos || phone.find("2018 0") != std::string::npos ||
                phone.find("9018 0") != std::string::npos)
        << phone;
  }
  // The application reads it whole.
  const auto read = vlback::BackendReplies::parseSearch(reply.dump(), {});
  ASSERT_EQ(read.kind, vlback::BackendReplies::SearchOutcome::Kind::Found) << read.message;
  // Equal counts show that the application's reader dropped no record on the way.
  EXPECT_EQ(read.practitioners.list.size(), data.size());
}

TEST_F(SampleServiceTest, SearchNarrowsByRangeNetworkAndSpecialty) {
  // Same centre, two ranges: the strict comparison needs the sample to hold someone between 5 and
  // 250 miles away, and the next check someone within 5.
  const json wide = search("latlong=53.48,-2.23&range=250");
  const json near = search("latlong=53.48,-2.23&range=5");
  EXPECT_LT(near.at("data").size(), wide.at("data").size());
  EXPECT_FALSE(near.at("data").empty());
  // The default range is twenty miles.
  EXPECT_EQ(ids(search("latlong=53.48,-2.23")), ids(search("latlong=53.48,-2.23&range=20")));

  // The membership value is also the name of the reply field that marks it, so one string serves
  // for both the query and the check.
  for (const char* network : {"kestwell", "quillmere"}) {
    const json only = search(std::string("latlong=53.48,-2.23&range=250&membership=") + network);
    // Without this an empty reply would pass, as the loop below would have nothing to check.
    ASSERT_FALSE(only.at("data").empty()) << network;
    for (const json& p : only.at("data")) EXPECT_EQ(p.at(network), "1");
  }
  // The commas around the id in the check below keep 5 from matching inside another one: ",15,"
  // does not contain ",5,".
  const json osteopaths = search("latlong=53.48,-2.23&range=250&speciality=5");
  ASSERT_FALSE(osteopaths.at("data").empty());
  for (const json& p : osteopaths.at("data"))
    EXPECT_NE(p.at("specialities").get<std::string>().find(",5,"), std::string::npos);
}

TEST_F(SampleServiceTest, FailuresCarryACodeAndAMessage) {
  const struct {
    const char* query;
    const char* code;
  } cases[] = {{"postcode=ZZ9%209ZZ", "404"},
               {"", "400"},
               {"latlong=91,0", "400"},
               {"latlong=north", "400"},
               {"postcode=N1&range=-3", "400"},
               {"postcode=N1&membership=gold", "400"},
               {"postcode=N1&speciality=x", "400"},
               // Values that do not fit the numbers they stand for are refused, not converted.
               {"postcode=N1&speciality=1e300", "400"},
               {"postcode=N1&speciality=99999999999", "400"},
               {"postcode=N1&range=1e999", "400"},
               {"postcode=N1&range=20000", "400"},
               {"latlong=1e400,0", "400"},
               {"latlong=51.5,nan", "400"},
               // Text that is not UTF-8 is named, not echoed.
               {"postcode=SE1%FF", "400"},
               {"postcode=N1&membership=%C0%AF", "400"},
               {"latlong=51.5,-0.1&%FF=1", "400"}};
  for (const auto& c : cases) {
    const json reply = search(c.query);
    // A failure carries its code as text, "400" or "404", while a search that worked carries the
    // number 200.
    EXPECT_EQ(reply.at("code"), c.code) << c.query;
    EXPECT_FALSE(reply.at("message").get<std::string>().empty()) << c.query;
    const auto read = vlback::BackendReplies::parseSearch(reply.dump(), {});
    EXPECT_EQ(read.kind, vlback::BackendReplies::SearchOutcome::Kind::Failed);
    EXPECT_EQ(read.message, reply.at("message").get<std::string>());
  }
  // Far from every district: found nothing, which the application tells as such.
  const json none = search("latlong=0,0&range=1");
  // An empty result is a success with no entries, unlike the unknown postcode above, which fails
  // with "404".
  EXPECT_EQ(none.at("code"), 200);
  EXPECT_TRUE(none.at("data").empty());
}

TEST_F(SampleServiceTest, MapPageLinksEachPractitionerToItsPick) {
  // Leaving out format=json is what makes the same path answer with the page instead of JSON.
  const auto page = client.Get("/practitioners.php?latlong=51.4985,-0.0895&postcode=SE1%205DQ");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  const std::string base = server.baseUrl() + "practitioners.php";
  std::set<int> linked;
  for (const std::string& url : hrefs(page->body)) {
    // Every href in the page has to begin with the service's own address, so a link to anywhere
    // else fails the test.
    ASSERT_EQ(url.rfind(base, 0), 0u) << url;
    // What follows the base is percent-encoded JSON: "%7B%22uid%22%3A7%7D" decodes to {"uid":7},
    // and 7 joins the set.
    const auto decoded = platform::percentDecode(url.substr(base.size()));
    ASSERT_TRUE(decoded) << url;
    linked.insert(json::parse(decoded.value()).at("uid").get<int>());
  }
  // The page and the JSON reply to the same query must name the same practitioners, none missing
  // and none added.
  EXPECT_EQ(linked, ids(search("latlong=51.4985,-0.0895&postcode=SE1%205DQ")));
  EXPECT_FALSE(linked.empty());
  // A pick that reaches the service is answered, not an error.
  const auto pick =
      client.Get(("/practitioners.php%7B%22uid%22%3A" + std::to_string(*linked.begin()) + "%7D").c_str());
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->status, 200);

  // The postcode decodes to a script tag. The page has to show it back with its angle brackets
  // escaped, so that a browser prints it as text.
  const auto unknown = client.Get("/practitioners.php?postcode=%3Cscript%3E");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->body.find("<script>"), std::string::npos);
  EXPECT_NE(unknown->body.find("&lt;script&gt;"), std::string::npos);
}

TEST_F(SampleServiceTest, AnnouncementHasItsFields) {
  const auto reply = client.Get("/cached/notification.json");
  ASSERT_TRUE(reply);
  const json a = json::parse(reply->body);
  EXPECT_TRUE(a.at("uid").is_number_integer());
  for (const char* key : {"title", "text", "action_label", "action_url"})
    EXPECT_TRUE(a.at(key).is_string()) << key;
}

TEST(SampleDirectory, KnowsPostcodesByTheirDistrict) {
  const auto sample = backend::SampleService::builtInDirectory();
  EXPECT_EQ(sample->size(), 66u);
  // The lookup has two layers: a result that may be an error, and inside it a district that may be
  // absent. Both give "" here, but an error is also recorded as a failure.
  const auto district = [&](const char* postcode) -> std::string {
    const auto found = sample->districtOf(postcode);
    EXPECT_TRUE(found) << postcode;
    return found && found.value() ? found.value()->code : "";
  };
  EXPECT_EQ(district("se1 5dq"), "SE1");
  EXPECT_EQ(district("SW11"), "SW11");
  EXPECT_EQ(district("M1 1AE"), "M1");
  // Seven characters with no space are not cut down to a district that happens to match their
  // start.
  EXPECT_EQ(district("SE15DQX"), "");
  EXPECT_EQ(district(""), "");
  // One degree along a meridian on a sphere of 3963 miles radius is 3963 × π / 180, about 69.167.
  // The tolerance is tight enough to tell that from a radius of 3959, which gives about 69.098.
  EXPECT_NEAR(backend::Directory::milesBetween(0, 0, 1, 0), 69.167, 0.01);
}
