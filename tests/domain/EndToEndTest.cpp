// The model against a real web server on the loopback address, through the real
// libcurl client: the specialty refresh, a search and the announcement check.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "app/utils/Network.h"
#include "domain/DomainFixture.h"
#include "platform/MainLoop.h"
#include "platform/SystemClock.h"
#include "platform/desktop/CurlHttpClient.h"

using nlohmann::json;
using vlback::Model;

namespace {

// The web service, serving what its interface promises: the specialty list to a POST,
// the search to a GET with "format" and a postcode, and the announcement.
class BackendServer {
 public:
  // Routes are set up first, then the port is bound, and only then does the thread start. Binding
  // on this thread means port_ is known when the constructor returns, so base() can be used at
  // once.
  BackendServer() {
    server_.Post("/cached/specialities.json", [this](const httplib::Request& req, httplib::Response& res) {
      // The content type is recorded along with the path so that the test can check that the
      // request went out as a form post.
      record("POST " + req.path + " " + req.get_header_value("Content-Type"));
      res.set_content(R"([{"id": 5, "name": "Osteopathy"}, {"id": 18, "name": "Acupuncture"},
                          {"id": 76, "name": "Spinal Rehabilitation"}])",
                      "application/json");
    });
    server_.Get("/practitioners.php", [this](const httplib::Request& req, httplib::Response& res) {
      record("GET " + req.path + " format=" + req.get_param_value("format") +
             " postcode=" + req.get_param_value("postcode") + " range=" + req.get_param_value("range"));
      // One postcode is known; any other is refused through the code and message in the body, not
      // through the HTTP status. The code is text here and a number in the successful reply, so
      // the client has to read both.
      if (req.get_param_value("format") != "json" || req.get_param_value("postcode") != "SW1A 1AA") {
        res.set_content(R"({"code": "400", "data": [], "message": "Unknown postcode"})", "application/json");
        return;
      }
      // Numbers, coordinates and yes/no values all arrive as text, and the specialities as ids
      // between commas, so the test covers their conversion as well.
      const json data = json::array({{{"id", "12"},
                                      {"specialities", ",5,76,"},
                                      {"latitude", "51.501"},
                                      {"longitude", "-0.141"},
                                      {"kestwell", "1"},
                                      {"quillmere", "0"},
                                      {"title", "Ms"},
                                      {"honours", "MCSP"},
                                      {"firstname", "Ana"},
                                      {"surname", "Reyes"},
                                      {"distance", "0.4"},
                                      {"description", ""},
                                      {"telephone", "020 7946 0001"},
                                      {"mobile", ""},
                                      {"email", "ana@example.org"},
                                      {"website", "https://example.org/ana"},
                                      {"location", ""},
                                      {"postcode", "SW1A 2AA"},
                                      {"addr1", "2 Mall"},
                                      {"addr2", ""},
                                      {"addr3", ""},
                                      {"city", "London"},
                                      {"country", "UK"},
                                      {"county", ""},
                                      {"fax", ""}}});
      res.set_content(json{{"code", 200}, {"data", data}, {"message", ""}}.dump(), "application/json");
    });
    server_.Get("/cached/notification.json", [this](const httplib::Request& req, httplib::Response& res) {
      record("GET " + req.path);
      res.set_content(R"({"uid": "3", "title": "Back Care Awareness Week", "text": "Events near you.",
                          "action_label": "Find out more", "action_url": "https://example.org/week"})",
                      "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // The order matters: the thread stays in listen_after_bind() until the server stops, so joining
  // first would wait forever.
  ~BackendServer() {
    server_.stop();
    thread_.join();
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // Returns a copy made under the lock, so the caller can go through it while the server thread
  // still adds lines.
  std::vector<std::string> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void record(std::string line) {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(line));
  }

  httplib::Server server_;
  int port_ = 0;
  // Started in the constructor body, when the mutex and the list declared below it already exist.
  std::thread thread_;
  // Guards requests_, which the handlers fill on the server's threads and the test reads on its
  // own.
  std::mutex mutex_;
  std::vector<std::string> requests_;
};

// The real client, with the service's deployed address taken to the local server.
class LocalServiceClient final : public platform::HttpClient {
 public:
  // Keeps a reference to the real client, which must therefore outlive this one.
  LocalServiceClient(platform::HttpClient& real, std::string base) : real_(real), base_(std::move(base)) {}

  std::unique_ptr<platform::HttpRequest> get(const std::string& url, const platform::QueryParams& query,
                                             Callback done) override {
    return real_.get(local(url), query, std::move(done));
  }
  std::unique_ptr<platform::HttpRequest> postForm(const std::string& url, Callback done) override {
    return real_.postForm(local(url), std::move(done));
  }

 private:
  std::string local(const std::string& url) const {
    const std::string deployed(Model::apiURL);
    EXPECT_EQ(url.rfind(deployed, 0), 0u) << url;
    return base_ + url.substr(deployed.size());
  }
  platform::HttpClient& real_;
  std::string base_;
};

// Like DomainFixture, but with a real clock, main loop and HTTP client. Stores and reachability
// remain fakes, so nothing is written to disk and the online report does not depend on the
// machine's network.
struct EndToEndTest : ::testing::Test {
  EndToEndTest() {
    vlback::testing::pinLondon();
    platform::Log::setStderrEnabled(false);
    services.clock = &clock;
    services.timers = &timers;
    services.loop = &loop;
    services.stores = &stores;
    services.http = &http;
    services.reachability = &reachability;
    // Comes last, once the services that the application will look up are in place.
    lifetime.emplace();
  }
  ~EndToEndTest() override {
    // Ends the application while the loop, the clients and the server still exist, since it may
    // hold requests on them.
    lifetime.reset();
    platform::Log::setStderrEnabled(true);
  }

  // Turns the loop on the calling thread until the condition holds, and returns false when the
  // time is up. The condition is tested before the first turn, so one that already holds returns
  // at once.
  bool runUntil(const std::function<bool()>& condition, int maxMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    // The loop sleeps between turns until a socket, a timer or a wake: a reply that did
    // not wake it would arrive only when the time is up.
    while (!condition()) {
      // Worked out afresh before each turn, so that many short wakes cannot stretch the total
      // wait. Less than a millisecond left rounds to 0 and ends it.
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      loop.turn(left.count());
    }
    return true;
  }

  // Members are built in this order and destroyed in reverse, and each relies on earlier ones: the
  // timers on the clock, the loop on the timers, curl on the loop, and the local client on both
  // curl and the server's port.
  BackendServer server;
  platform::SystemClock clock;
  platform::TimerQueue timers{clock};
  platform::MainLoop loop{timers};
  platform::CurlHttpClient curl{loop, platform::CurlHttpClient::Options{2000, 5000, 1 << 20, "vlback-test"}};
  LocalServiceClient http{curl, server.base()};
  platform::MemoryStoreProvider stores;
  platform::FakeReachability reachability{timers, true};
  platform::Services services;
  platform::ServicesScope scope{services};
  vlback::testing::LogCapture log;
  std::optional<vlback::AppLifetime> lifetime;
};

}  // namespace

TEST_F(EndToEndTest, SpecialtyRefreshSearchAndAnnouncementAgainstARealServer) {
  Model& model = Model::getInstance();
  int announcements = 0;
  // Set before the loop first turns, as the reply can only be handled inside a turn.
  model.onAnoucementAvailable = [&] { ++announcements; };

  // The first connectivity report sends the announcement check.
  ASSERT_TRUE(runUntil([&] { return announcements > 0; })) << "no announcement";
  ASSERT_TRUE(model.announcement_vo);
  EXPECT_EQ(model.announcement_vo->uid, 3);
  EXPECT_EQ(model.announcement_vo->title, "Back Care Awareness Week");
  EXPECT_EQ(model.announcement_vo->action_url, "https://example.org/week");
  EXPECT_TRUE(model.newAnnouncement);

  // The refresh and the search run at the same time and may finish in either order, so the wait
  // below asks for both results.
  model.getSpecialtiesFromAPI();
  // Both callbacks write here, so comparing the whole list shows that exactly one of them ran, and
  // ran once.
  std::vector<std::string> outcome;
  model.searchForPractitioners(
      {{"format", "json"}, {"postcode", "SW1A 1AA"}, {"range", "20"}}, [&] { outcome.push_back("received"); },
      [&](const std::string& e) { outcome.push_back(e); });
  ASSERT_TRUE(runUntil([&] { return model.specialties_arr.size() == 3 && !outcome.empty(); }));
  EXPECT_EQ(outcome, std::vector<std::string>{"received"});
  EXPECT_EQ(model.specialtiesDict_arr.at(76).name, "Spinal Rehabilitation");
  ASSERT_TRUE(model.practitioners_arr);
  ASSERT_EQ(model.practitioners_arr->size(), 1u);
  const auto& found = *model.practitioners_arr->front();
  // The server sent the id as the text "12".
  EXPECT_EQ(found.id, 12);
  EXPECT_EQ(found.surname, "Reyes");
  EXPECT_TRUE(found.isKestwell);
  EXPECT_NEAR(found.latLng.lat, 51.501, 1e-9);
  // Finished requests must be released, not merely answered.
  EXPECT_EQ(model.requestsInFlight(), 0u);

  // A search the service refuses reports its message.
  outcome.clear();
  model.searchForPractitioners(
      {{"format", "json"}, {"postcode", "XX1"}}, [&] { outcome.push_back("received"); },
      [&](const std::string& e) { outcome.push_back(e); });
  ASSERT_TRUE(runUntil([&] { return !outcome.empty(); }));
  EXPECT_EQ(outcome, std::vector<std::string>{"Unknown postcode"});
  // A refused search leaves the results of the one before in place.
  EXPECT_EQ(model.practitioners_arr->front()->surname, "Reyes");

  const auto requests = server.requests();
  // Looks for presence, not position, since the order of overlapping requests is not fixed.
  EXPECT_NE(std::find(requests.begin(), requests.end(), "GET /cached/notification.json"), requests.end());
  EXPECT_NE(std::find(requests.begin(), requests.end(),
                      "POST /cached/specialities.json application/x-www-form-urlencoded"),
            requests.end());
  EXPECT_NE(std::find(requests.begin(), requests.end(),
                      "GET /practitioners.php format=json postcode=SW1A 1AA range=20"),
            requests.end());

  // What arrived is there at the next start, with no request.
  lifetime.reset();
  // The memory store belongs to the fixture and outlives the first lifetime, so this start finds
  // what the first one saved. The reference called model is no longer valid from here on.
  lifetime.emplace();
  Model& again = Model::getInstance();
  // The loop has not turned since the restart, so these values can only come from the store.
  EXPECT_EQ(again.specialties_arr.size(), 3u);
  EXPECT_FALSE(again.specialtiesNeedsRefreshing());
  ASSERT_TRUE(again.selectedPractitioner);
  // The text ",5,76," became two names through the specialty list: 5 is Osteopathy and 76 Spinal
  // Rehabilitation. The outer commas add no empty entries, and Acupuncture, 18, is rightly absent.
  EXPECT_EQ(again.selectedPractitioner->specialities,
            (std::vector<std::string>{"Osteopathy", "Spinal Rehabilitation"}));
}
