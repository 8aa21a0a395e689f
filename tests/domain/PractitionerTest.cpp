// The practitioner finder: ranges, specialties and their refresh, stored results, the
// search and its failures, and requests of different kinds at once.
#include <gtest/gtest.h>

#include "app/utils/GeoLoc.h"
#include "domain/DomainFixture.h"

using nlohmann::json;
using vlback::Model;
using vlback::Network;

namespace {

// In milliseconds, the unit of clock.wallMs(), from which it is subtracted: 14 x 24 x 60 x 60 x
// 1000.
constexpr std::int64_t FOURTEEN_DAYS = 1209600000;

// One record of a search reply, with numbers and flags given partly as text and partly as numbers,
// a null fax and no address lines, so that one successful search goes through all these
// conversions.
json practitioner(int id, const std::string& surname) {
  return {{"id", std::to_string(id)},
          {"specialities", ",5,18,"},
          {"latitude", "51.5"},
          {"longitude", -0.12},
          {"kestwell", "1"},
          {"quillmere", 0},
          {"title", "Dr"},
          {"surname", surname},
          {"distance", "1.2"},
          {"telephone", "020 7946 0000"},
          {"website", "https://example.org"},
          {"email", ""},
          {"fax", nullptr}};
}

// Data is read as results only under code 200; the failure rows further down show what other codes
// lead to.
std::string searchReply(const json& data) {
  return json{{"code", 200}, {"data", data}, {"message", ""}}.dump();
}

struct PractitionerTest : vlback::testing::DomainFixture {
  const std::string search{Model::practitionersAPI};
  const std::string specialties{Model::specialtiesAPI};
  // One entry for each callback that ran, "ok" or the error text, so a test sees which one was
  // called and how often.
  std::vector<std::string> received;

  // Requests made at the start, such as the announcement check, have gone out by the time this
  // returns, so latency and replies meant for them must be set before it.
  Model& online() {
    Model& m = startModel();
    settle();
    EXPECT_TRUE(Network::IS_ONLINE);
    return m;
  }
  void find(Model& m, const platform::QueryParams& params) {
    m.searchForPractitioners(
        params, [this] { received.push_back("ok"); },
        [this](const std::string& e) { received.push_back(e); });
  }
};

}  // namespace

TEST_F(PractitionerTest, EmbeddedSpecialtiesNamePractitionersSpecialities) {
  Model& m = startModel();
  // An assertion that ends the test, because front() below needs a list that is not empty.
  ASSERT_EQ(m.specialties_arr.size(), 75u);
  EXPECT_EQ(m.specialties_arr.front().name, "Acupressure");
  EXPECT_EQ(m.specialtiesDict_arr.at(5).name, "Osteopathy");
  EXPECT_EQ(m.parseSpecialities(",5,18,"), (std::vector<std::string>{"Osteopathy", "Acupuncture"}));
  // An id counts only between commas: 5 is a known id, yet "5" alone names nothing.
  EXPECT_TRUE(m.parseSpecialities("5").empty());
  EXPECT_TRUE(m.parseSpecialities(",999,").empty());
  EXPECT_TRUE(m.parseSpecialities("").empty());
  // The empty entry, x and the unknown 999 are skipped, while the repeated 5 is kept, so the name
  // comes out twice.
  EXPECT_EQ(m.parseSpecialities(",5,,x,999,5,"), (std::vector<std::string>{"Osteopathy", "Osteopathy"}));
  EXPECT_TRUE(m.parseSpecialities(",").empty());
}

TEST_F(PractitionerTest, TheFourteenDayBoundaryIsStrict) {
  store("specialties_arr", json::array({{{"id", 5}, {"name", "Osteopathy"}}}));
  // An age of exactly the limit is not yet due; one millisecond more is.
  for (const auto& [age, due] : {std::pair{FOURTEEN_DAYS, false}, {FOURTEEN_DAYS + 1, true}, {0LL, false}}) {
    SCOPED_TRACE(age);
    // The time has to be in the store before relaunch(), since the new model is asked at once.
    store("lastUpdated", clock.wallMs() - age);
    EXPECT_EQ(relaunch().specialtiesNeedsRefreshing(), due);
  }
  // Zero is stored here as the time itself, not as an age, and must count as due.
  store("lastUpdated", 0);
  EXPECT_TRUE(relaunch().specialtiesNeedsRefreshing());
}

TEST_F(PractitionerTest, AStoredListReplacesTheEmbeddedOneAndAStartOfflineSendsNoRefresh) {
  // The embedded list calls id 5 Osteopathy, so the different name shows which list is in use.
  store("specialties_arr", json::array({{{"id", 5}, {"name", "Bone setting"}}}));
  Model& m = startModel();
  // No lastUpdated was stored, so a refresh is due from the first moment; the loop below shows
  // that it is still not requested.
  EXPECT_TRUE(m.specialtiesNeedsRefreshing());
  EXPECT_EQ(m.specialties_arr, (std::vector<vlback::SpecialtyVO>{{5, "Bone setting"}}));
  settle();
  settle();
  // Other requests may have been sent, so only those whose text contains the specialties path
  // count as a refresh.
  for (const auto& r : http.requests()) EXPECT_EQ(r.find(specialties), std::string::npos) << r;
}

TEST_F(PractitionerTest, ADamagedStoredListFallsBackToTheEmbeddedOne) {
  // The id is text that is no number. This one record costs the whole stored list, and the log
  // names its key and index.
  store("specialties_arr", json::array({{{"id", "five"}, {"name", "x"}}}));
  EXPECT_EQ(startModel().specialties_arr.size(), 75u);
  EXPECT_TRUE(log.contains("stored \"specialties_arr\" record 0 is unreadable"));
}

TEST_F(PractitionerTest, ARefreshReplyIsStoredWithItsTimeAndReplacesTheList) {
  // Ids may arrive as numbers or as text: "76" is found under the number 76 below, but stays text
  // in the store.
  const json list = json::array({{{"id", 5}, {"name", "Osteopathy"}}, {{"id", "76"}, {"name", "Rolfing"}}});
  http.serve(specialties, list.dump());
  Model& m = online();
  // Moves the clock on from the launch, so that the stored time can only match if it was taken at
  // the refresh.
  clock.advance(1000);
  m.getSpecialtiesFromAPI();
  settle();
  EXPECT_EQ(http.requests().back(), "POST " + std::string(Model::apiURL) + specialties);
  EXPECT_EQ(m.specialties_arr.size(), 2u);
  EXPECT_EQ(m.specialtiesDict_arr.at(76).name, "Rolfing");
  EXPECT_EQ(*stored("specialties_arr"), list);
  EXPECT_EQ(*stored("lastUpdated"), clock.wallMs());
}

TEST_F(PractitionerTest, RefreshFailuresChangeNothing) {
  Model& m = online();
  // In turn: nothing, broken JSON, an object in place of the list, a record without a name, and an
  // id that is a list. A bad record must be found before anything is stored or replaced.
  for (const std::string body :
       {"", "{oops", R"({"id": 1})", R"([{"id": 1}])", R"([{"id": [1], "name": "x"}])"}) {
    SCOPED_TRACE(body);
    http.serve(specialties, body);
    m.getSpecialtiesFromAPI();
    settle();
    EXPECT_EQ(m.specialties_arr.size(), 75u);
    EXPECT_FALSE(stored("specialties_arr"));
    EXPECT_FALSE(stored("lastUpdated"));
  }
  // getSpecialtiesFromAPI() takes no callbacks, so a transport error is looked for in the log.
  http.serveError(specialties, "timed out");
  m.getSpecialtiesFromAPI();
  settle();
  EXPECT_TRUE(log.contains("specialties not received: timed out"));
}

TEST_F(PractitionerTest, ASuccessfulSearchConvertsStoresAndCallsBack) {
  const json data = json::array({practitioner(7, "Hale"), practitioner(3, "Ames")});
  http.serve(search, searchReply(data));
  Model& m = online();
  // Starting a search drops a waiting location callback. It is checked before settle(), so this
  // happens in the call itself and not when the reply comes.
  vlback::GeoLoc::getInstance().onLatLonReceived = [] {};
  find(m, {{"format", "json"}, {"postcode", "SW1A 1AA"}, {"range", "20"}});
  EXPECT_FALSE(vlback::GeoLoc::getInstance().onLatLonReceived);
  settle();
  // The parameters go into the query string, with the space in the postcode written as %20.
  EXPECT_EQ(http.requests().back(),
            "GET " + std::string(Model::apiURL) + search + "?format=json&postcode=SW1A%201AA&range=20");
  EXPECT_EQ(received, std::vector<std::string>{"ok"});
  ASSERT_TRUE(m.practitioners_arr);
  ASSERT_EQ(m.practitioners_arr->size(), 2u);
  // The reply's order is kept: id 7 comes before id 3.
  const auto& first = *m.practitioners_arr->front();
  EXPECT_EQ(first.id, 7);
  EXPECT_EQ(first.surname, "Hale");
  EXPECT_EQ(first.specialities, (std::vector<std::string>{"Osteopathy", "Acupuncture"}));
  EXPECT_DOUBLE_EQ(first.latLng.lat, 51.5);
  EXPECT_DOUBLE_EQ(first.latLng.lng, -0.12);
  EXPECT_TRUE(first.isKestwell);
  EXPECT_FALSE(first.isQuillmere);
  EXPECT_EQ(first.distance, "1.2");
  // A null field and an absent one both become empty text: fax is null in the record and addr1 is
  // not in it.
  EXPECT_EQ(first.fax, "");
  EXPECT_EQ(first.addr1, "");
  // The store holds the records as received, not the converted ones, so a restart has to convert
  // them again.
  EXPECT_EQ(*stored("practitioners_arr"), data);

  m.selectPractitionerViaID(3);
  EXPECT_EQ(m.selectedPractitioner->surname, "Ames");
  // An unknown id clears the selection instead of leaving the previous one in place.
  m.selectPractitionerViaID(99);
  EXPECT_FALSE(m.selectedPractitioner);

  // Shown again after a restart, with no request.
  http.clearRequests();
  Model& again = relaunch();
  ASSERT_TRUE(again.practitioners_arr);
  EXPECT_EQ(again.practitioners_arr->size(), 2u);
  // The first record is selected after a restart, although the last model ended with no selection.
  EXPECT_EQ(again.selectedPractitioner->id, 7);
  EXPECT_EQ(again.selectedPractitioner->specialities,
            (std::vector<std::string>{"Osteopathy", "Acupuncture"}));
  EXPECT_EQ(again.practitionersDict_arr->at(3)->surname, "Ames");
}

TEST_F(PractitionerTest, BothMembershipsAndNumbersAsText) {
  json p = practitioner(1, "Both");
  // The record already has kestwell as "1"; with quillmere as the number 1 both flags must be set.
  p["quillmere"] = 1;
  // Fields held as text also accept numbers: 2.5 becomes "2.5" and 12345 becomes "12345".
  p["distance"] = 2.5;
  p["postcode"] = 12345;
  http.serve(search, searchReply(json::array({p})));
  Model& m = online();
  find(m, {{"format", "json"}});
  settle();
  const auto& vo = *m.practitioners_arr->front();
  EXPECT_TRUE(vo.isKestwell);
  EXPECT_TRUE(vo.isQuillmere);
  EXPECT_EQ(vo.distance, "2.5");
  EXPECT_EQ(vo.postcode, "12345");
}

TEST_F(PractitionerTest, EveryFailureOfTheSearch) {
  // The result of a first, successful search, which each failure below must leave untouched in
  // memory and in the store.
  const json earlier = json::array({practitioner(7, "Hale")});
  struct Row {
    std::string body;
    std::string error;     // served as a transport error when set
    std::string reported;  // empty: nothing reported
  };
  // Only this beginning is compared, because details of the failure may follow it.
  const std::string parse = "There was a problem parsing response: ";
  // The code may be a number or text, and an empty list under 200 is a failure with its own
  // message. Code 301 comes without a message and ends as a parsing problem.
  const Row rows[] = {
      {R"({"code": 200, "data": [], "message": ""})", "",
       "No practitioners found matching your search criteria."},
      {R"({"code": "200", "data": []})", "", "No practitioners found matching your search criteria."},
      {R"({"code": 404, "message": "Postcode not recognised"})", "", "Postcode not recognised"},
      {R"({"code": "500", "data": [1], "message": "Try later"})", "", "Try later"},
      {"", "", ""},
      {"", "Couldn't connect to server", "Network error occured Couldn't connect to server"},
      {"<html>", "", parse},
      {R"([200])", "", parse},
      {R"({"code": 200, "data": "none"})", "", parse},
      {R"({"code": 200, "data": [{"id": "seven"}]})", "", parse},
      // A fractional id names no practitioner: 7.5 is refused, not read as 7.
      {R"({"code": 200, "data": [{"id": 7.5, "surname": "Hale"}]})", "", parse},
      {R"({"code": 200, "data": [{"id": "7.5", "surname": "Hale"}]})", "", parse},
      {R"({"code": 200, "data": ["Hale"]})", "", parse},
      {R"({"code": 200, "data": [{"id": 2, "surname": {"a": 1}}]})", "", parse},
      {R"({"code": 301})", "", parse},
  };
  http.serve(search, searchReply(earlier));
  Model& m = online();
  find(m, {{"format", "json"}});
  settle();
  // Ends the test if the first search failed, since the loop reads through practitioners_arr.
  ASSERT_EQ(received, std::vector<std::string>{"ok"});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body + row.error);
    received.clear();
    // With no error set the body is served, even an empty one: that row is an empty reply, while
    // the next, also without a body, is a transport failure.
    if (row.error.empty()) {
      http.serve(search, row.body);
    } else {
      http.serveError(search, row.error);
    }
    find(m, {{"format", "json"}});
    settle();
    if (row.reported.empty()) {
      // For the empty reply neither callback runs; the log line checked at the end is its only
      // trace.
      EXPECT_TRUE(received.empty());
    } else {
      ASSERT_EQ(received.size(), 1u);
      EXPECT_EQ(received[0].substr(0, row.reported.size()), row.reported);
      EXPECT_NE(received[0], "ok");
    }
    ASSERT_EQ(m.practitioners_arr->size(), 1u);
    EXPECT_EQ(m.practitioners_arr->front()->surname, "Hale");
    EXPECT_EQ(*stored("practitioners_arr"), earlier);
  }
  EXPECT_TRUE(log.contains("the search reply is empty"));
}

TEST_F(PractitionerTest, OfflineSearchIsRefusedAtOnce) {
  // Set before the model starts, so that not even the announcement check is sent.
  reachability.setOnline(false);
  Model& m = startModel();
  settle();
  find(m, {{"format", "json"}});
  // There is no settle() after find(), so the error callback must run inside the call.
  EXPECT_EQ(received, std::vector<std::string>{"Please turn on your WIFI or mobile internet first."});
  EXPECT_TRUE(http.requests().empty());
}

TEST_F(PractitionerTest, RequestsOfEachKindReachTheirOwnHandlerAndAReplacedSearchStillCompletes) {
  // Set before online(), which keeps the announcement request in flight while the others are sent.
  http.setLatencyMs(100);
  http.serve(std::string(Model::announcementAPI), R"({"uid": 4, "title": "News"})");
  http.serve(specialties, R"([{"id": 1, "name": "Only"}])");
  http.serve(search + "?format=json&postcode=A", searchReply(json::array({practitioner(1, "First")})));
  http.serve(search + "?format=json&postcode=B", searchReply(json::array({practitioner(2, "Second")})));
  Model& m = online();  // the announcement request goes out now
  m.getSpecialtiesFromAPI();
  std::vector<std::string> calls;
  m.searchForPractitioners(
      {{"format", "json"}, {"postcode", "A"}}, [&] { calls.push_back("A ok"); },
      [&](const std::string& e) { calls.push_back("A " + e); });
  // Half the latency: the three requests sent so far are due in another 50 ms and search B in 100,
  // so the two later advances tell their replies apart.
  clock.advance(50);
  m.searchForPractitioners(
      {{"format", "json"}, {"postcode", "B"}}, [&] { calls.push_back("B ok"); },
      [&](const std::string& e) { calls.push_back("B " + e); });
  // The announcement, the specialties and both searches: the second search does not cancel the
  // first.
  EXPECT_EQ(m.requestsInFlight(), 4u);
  clock.advance(50);
  // The announcement, the specialties and the first search have answered; the first
  // search's reply reaches the newer search's callbacks.
  ASSERT_TRUE(m.announcement_vo);
  EXPECT_EQ(m.announcement_vo->uid, 4);
  EXPECT_EQ(m.specialties_arr.size(), 1u);
  EXPECT_EQ(calls, std::vector<std::string>{"B ok"});
  EXPECT_EQ(m.practitioners_arr->front()->surname, "First");
  clock.advance(50);
  // Each reply calls B's callback once, so it runs twice and A's callbacks not at all.
  EXPECT_EQ(calls, (std::vector<std::string>{"B ok", "B ok"}));
  EXPECT_EQ(m.practitioners_arr->front()->surname, "Second");
  EXPECT_EQ(m.requestsInFlight(), 0u);
  EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(PractitionerTest, ACallbackThatStartsASearchKeepsItsOwnRequestAlive) {
  http.serve(search, searchReply(json::array({practitioner(1, "Hale")})));
  Model& m = online();
  int done = 0;
  // The function refers to itself by reference, so it has to outlive the last reply. While it runs
  // it starts a search with new callbacks, which must not destroy the one being executed.
  std::function<void()> again = [&] {
    // The search below and the two started here make three replies, and the third starts no more.
    if (++done < 3) m.searchForPractitioners({{"format", "json"}}, again, nullptr);
  };
  m.searchForPractitioners({{"format", "json"}}, again, nullptr);
  // A reply starts the next search, so there is one settle() for each of the three.
  for (int i = 0; i < 3; ++i) settle();
  EXPECT_EQ(done, 3);
}

TEST_F(PractitionerTest, TheModelsGoingCancelsWhatIsInFlight) {
  http.setLatencyMs(100);
  http.serve(search, searchReply(json::array({practitioner(1, "Hale")})));
  Model& m = online();
  find(m, {{"format", "json"}});
  EXPECT_EQ(http.inFlight(), 2u);  // the search and the announcement check
  endLaunch();
  EXPECT_EQ(http.inFlight(), 0u);
  // Goes past the 100 ms latency, when a reply that had not been cancelled would have reached
  // received.
  clock.advance(200);
  EXPECT_TRUE(received.empty());
}

TEST_F(PractitionerTest, PostcodeIsStored) {
  Model& m = startModel();
  m.cachePostcode("E1 6AN");
  EXPECT_EQ(*stored("postcode"), "E1 6AN");
  // The running model keeps its selection unset; the postcode is picked up at the next launch.
  EXPECT_FALSE(m.selectedPostcode);
  EXPECT_EQ(relaunch().selectedPostcode, "E1 6AN");
}

TEST_F(PractitionerTest, AStoredTimeFarInThePastOrFutureIsCompared) {
  // Subtracting this from a positive clock time would overflow 64 bits, so the age cannot be had
  // by plain subtraction.
  store("lastUpdated", std::numeric_limits<std::int64_t>::min() + 1);
  EXPECT_TRUE(startModel().specialtiesNeedsRefreshing());
  // A time in the future counts as fresh, not as due.
  store("lastUpdated", std::numeric_limits<std::int64_t>::max());
  EXPECT_FALSE(relaunch().specialtiesNeedsRefreshing());
}
