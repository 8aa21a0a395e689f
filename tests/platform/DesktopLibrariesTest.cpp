// The libraries the desktop services load on first use: present and complete on this
// machine, and a clean failure of the service when they are not.
#include <gtest/gtest.h>

#include <optional>

#include "platform/MainLoop.h"
#include "platform/SystemClock.h"
#include "platform/TimerQueue.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/CurlLibrary.h"
#include "platform/desktop/LibnotifyPresenter.h"
#include "platform/desktop/NotifyLibrary.h"
#include "support/LateBoundTable.h"

using namespace platform;
using testing_support::unresolvedEntries;

// A null entry in either table would only surface later as a crash at the call that used it, so
// the tables are checked here entry by entry after each load.
TEST(DesktopLibraries, EveryTableLoadsWithEveryEntryResolved) {
  const auto curl = CurlLibrary::get();
  ASSERT_TRUE(curl.ok()) << curl.error();
  // The cast picks out the base part of the library object, the plain table of functions, as the
  // argument for the count.
  EXPECT_EQ(unresolvedEntries(static_cast<const CurlFunctions&>(*curl.value())), 0u);
  EXPECT_EQ(CurlLibrary::get().value(), curl.value()) << "one table for the process";

  const auto notify = NotifyLibrary::get();
  ASSERT_TRUE(notify.ok()) << notify.error();
  EXPECT_EQ(unresolvedEntries(static_cast<const NotifyFunctions&>(*notify.value())), 0u);
}

TEST(DesktopLibraries, AMissingLibraryFailsTheWholeTableNamingIt) {
  // load() takes the library names to open while get() takes none, which lets the test ask for a
  // name that does not exist.
  const auto curl = CurlLibrary::load({.curl = "libcurl-vl-missing.so.4"});
  ASSERT_FALSE(curl.ok());
  EXPECT_NE(curl.error().find("libcurl-vl-missing.so.4"), std::string::npos) << curl.error();

  NotifyLibrary::Sonames sonames;
  // Just one of the names is replaced and the rest keep their defaults, so a single absent library
  // must be enough to fail the whole load.
  sonames.gio = "libgio-vl-missing.so.0";
  const auto notify = NotifyLibrary::load(sonames);
  ASSERT_FALSE(notify.ok());
  EXPECT_NE(notify.error().find("libgio-vl-missing.so.0"), std::string::npos) << notify.error();
}

TEST(DesktopLibraries, WithoutLibcurlEveryRequestEndsInATransportError) {
  SystemClock clock;
  TimerQueue timers{clock};
  MainLoop loop{timers};
  // The Error is handed in directly, so the client behaves as if loading had failed even on a
  // machine that has libcurl.
  CurlHttpClient http(loop, CurlHttpClient::Options{}, Error{"web requests are unavailable: no libcurl"});
  std::optional<HttpReply> got, posted;
  auto get = http.get("http://127.0.0.1:9/", {{"a", "b"}}, [&](const HttpReply& r) { got = r; });
  auto post = http.postForm("http://127.0.0.1:9/", [&](const HttpReply& r) { posted = r; });
  EXPECT_FALSE(got) << "never inside the call";
  // Replies need the loop to run. Three frames are the limit, and the loop ends early once both
  // have arrived.
  for (int i = 0; i < 3 && !(got && posted); ++i) loop.runFrame();
  ASSERT_TRUE(got && posted);
  for (const HttpReply& reply : {*got, *posted}) {
    EXPECT_FALSE(reply.transportOk());
    EXPECT_NE(reply.error.find("no libcurl"), std::string::npos) << reply.error;
  }
  EXPECT_EQ(http.inFlight(), 0u);
}

TEST(DesktopLibraries, WithoutLibnotifyNotificationsAreUnavailable) {
  LibnotifyPresenter presenter("vlback-test", "/nonexistent", Error{"notifications are unavailable: none"});
  EXPECT_FALSE(presenter.available());
  EXPECT_FALSE(presenter.show(1, LocalNotice{}).ok());
  // Neither call has a result to check: the test passes if both return normally with no library
  // behind them.
  presenter.close(1);
  presenter.pump();
}
