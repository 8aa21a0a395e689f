/*
 * Runs the model's announcement check on fake services and virtual time. A test sets the reply,
 * starts the model, then settles twice: the first lets the connectivity report send the request,
 * the second delivers the reply. The reply's uid is compared with the last seen one, and only a
 * higher uid raises the callback and the new flag. The model's online listener shows whether the
 * check is still pending, so the tests look at it after each outcome.
 */
#include <gtest/gtest.h>

#include "domain/DomainFixture.h"

using nlohmann::json;
using vlback::Model;
using vlback::Network;

namespace {

struct AnnouncementTest : vlback::testing::DomainFixture {
  const std::string path{Model::announcementAPI};
  // Counts callback runs over the whole test, including later launches, as the fixture outlives
  // each model.
  int available = 0;

  // The callback is set before any timer runs; nothing is delivered until settle(), so it cannot
  // miss the announcement.
  Model& start() {
    Model& m = startModel();
    m.onAnoucementAvailable = [this] { ++available; };
    return m;
  }
  static std::string reply(int uid) {
    return json{{"uid", uid},
                {"title", "Back care week"},
                {"text", "Join us."},
                {"action_label", "Read more"},
                {"action_url", "https://example.org/week"}}
        .dump();
  }
  // Matches the method and full address exactly, so other requests the model sends are not
  // counted.
  int announcementRequests() const {
    int n = 0;
    for (const auto& r : http.requests())
      if (r == "GET " + std::string(Model::apiURL) + path) ++n;
    return n;
  }
};

}  // namespace

TEST_F(AnnouncementTest, TheCheckWaitsForTheFirstOnlineReportThenHandsOnANewerAnnouncement) {
  http.serve(path, reply(1));
  Model& m = start();
  EXPECT_EQ(announcementRequests(), 0);
  EXPECT_TRUE(m.network->onOnlineStatusChange);
  settle();  // the connectivity report: the request goes out
  EXPECT_EQ(announcementRequests(), 1);
  settle();  // the reply
  EXPECT_EQ(available, 1);
  EXPECT_TRUE(m.newAnnouncement);
  EXPECT_EQ(m.lastSeenAnnouncementID, 1);
  ASSERT_TRUE(m.announcement_vo);
  EXPECT_EQ(m.announcement_vo->title, "Back care week");
  EXPECT_EQ(m.announcement_vo->action_url, "https://example.org/week");
  // An answered check removes its listener, so later connectivity reports do not send it again.
  EXPECT_FALSE(m.network->onOnlineStatusChange);
  // The new uid is held in memory only; updateSeenAnnouncement() is what writes it. Ending the app
  // before that call would show the announcement again.
  EXPECT_FALSE(stored("lastSeenAnnouncementID"));

  m.updateSeenAnnouncement();
  EXPECT_FALSE(m.newAnnouncement);
  EXPECT_EQ(*stored("lastSeenAnnouncementID"), 1);

  // The same announcement at the next launch shows nothing.
  Model& again = relaunch();
  // The relaunch made a new model, so the callback must be set again, and m no longer refers to a
  // live one.
  again.onAnoucementAvailable = [this] { ++available; };
  settle();
  settle();
  EXPECT_EQ(available, 1);
  EXPECT_FALSE(again.newAnnouncement);
  // The reply is still read and kept although its uid 1 is not above the stored 1; only the new
  // flag and the callback depend on the comparison.
  ASSERT_TRUE(again.announcement_vo);
  EXPECT_EQ(again.lastSeenAnnouncementID, 1);
}

TEST_F(AnnouncementTest, AnIdentifierEqualOrLowerShowsNothing) {
  for (int uid : {9, 4}) {
    SCOPED_TRACE(uid);
    // The launch must end before the stored value is written, because the model picks it up at
    // start.
    endLaunch();
    available = 0;
    store("lastSeenAnnouncementID", 9);
    http.serve(path, reply(uid));
    Model& m = start();
    settle();
    settle();
    EXPECT_EQ(available, 0);
    EXPECT_FALSE(m.newAnnouncement);
    // A lower uid, 4, must not pull the remembered 9 down, or older announcements would count as
    // new again.
    EXPECT_EQ(m.lastSeenAnnouncementID, 9);
    EXPECT_FALSE(m.network->onOnlineStatusChange);
  }
}

TEST_F(AnnouncementTest, ANetworkErrorKeepsTheListenerSoTheNextOnlineReportTriesAgain) {
  http.serveError(path, "Couldn't resolve host");
  Model& m = start();
  settle();
  settle();
  EXPECT_EQ(announcementRequests(), 1);
  EXPECT_TRUE(m.network->onOnlineStatusChange);
  EXPECT_TRUE(log.contains("Couldn't resolve host"));
  // Replaces the error for the same path, so the next attempt succeeds.
  http.serve(path, reply(3));
  reachability.raiseNetworkChange();
  settle();
  settle();
  EXPECT_EQ(announcementRequests(), 2);
  EXPECT_EQ(available, 1);
  EXPECT_FALSE(m.network->onOnlineStatusChange);
}

TEST_F(AnnouncementTest, OfflineReportsKeepWaiting) {
  reachability.setOnline(false);
  http.serve(path, reply(2));
  Model& m = start();
  settle();
  EXPECT_EQ(announcementRequests(), 0);
  EXPECT_TRUE(m.network->onOnlineStatusChange);
  // Going online is enough to bring a new report here; the two settles then carry the request and
  // its reply.
  reachability.setOnline(true);
  settle();
  settle();
  EXPECT_EQ(available, 1);
}

TEST_F(AnnouncementTest, EmptyOrUnreadableRepliesAreIgnoredWithoutRetry) {
  // The last three are valid JSON objects with a field of the wrong type; the final one has a
  // usable uid, 5, and is still dropped whole because of its title.
  const std::string bodies[] = {
      "", "not json", "[1,2]", R"({"uid": {"n": 1}})", R"({"uid": "x"})", R"({"uid": 5, "title": [1]})"};
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    endLaunch();
    http.serve(path, body);
    Model& m = start();
    settle();
    settle();
    EXPECT_EQ(available, 0);
    EXPECT_FALSE(m.announcement_vo);
    EXPECT_FALSE(m.newAnnouncement);
    // Unlike a network error, an unreadable reply counts as an answer, so the listener goes and
    // this launch asks no more.
    EXPECT_FALSE(m.network->onOnlineStatusChange);
  }
}

TEST_F(AnnouncementTest, UidAsTextAndMissingKeys) {
  http.serve(path, R"({"uid": "12", "title": "Only a title"})");
  Model& m = start();
  settle();
  settle();
  ASSERT_TRUE(m.announcement_vo);
  EXPECT_EQ(m.announcement_vo->uid, 12);
  // Absent keys leave the optional empty, which callers can tell from an empty text.
  EXPECT_FALSE(m.announcement_vo->action_url);
  EXPECT_FALSE(m.announcement_vo->text);
  EXPECT_EQ(available, 1);

  // No "uid" counts as 0, which a first launch (-1) still takes as new.
  endLaunch();
  http.serve(path, R"({"title": "t"})");
  Model& fresh = start();
  settle();
  settle();
  // Uid 12 was never marked as seen in the launch before, so the store holds no value and this
  // launch starts from -1 again; 0 is above that.
  EXPECT_EQ(fresh.lastSeenAnnouncementID, 0);
  EXPECT_TRUE(fresh.newAnnouncement);
}

TEST_F(AnnouncementTest, TurnedOffAnnouncementsSendNothingAtLaterLaunches) {
  http.serve(path, reply(5));
  // A pointer, because relaunch() returns a different model and a reference could not be moved to
  // it.
  Model* m = &start();
  settle();
  settle();
  m->turnOffAnnouncement();
  EXPECT_FALSE(m->showAnnouncements);
  // Turning announcements off leaves the current one as it is and does not mark it as seen; it
  // only takes effect through the stored switch at the next start.
  EXPECT_TRUE(m->newAnnouncement);
  EXPECT_EQ(*stored("announcementOn"), false);
  EXPECT_FALSE(stored("lastSeenAnnouncementID"));
  // Clears the first launch's request so that the count of 0 below covers the second launch alone.
  http.clearRequests();
  m = &relaunch();
  settle();
  settle();
  EXPECT_FALSE(m->showAnnouncements);
  EXPECT_EQ(announcementRequests(), 0);
  EXPECT_FALSE(m->network->onOnlineStatusChange);
}
