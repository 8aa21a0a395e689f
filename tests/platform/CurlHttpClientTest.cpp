/*
 * Runs the curl-based HTTP client against real servers on the loopback address, plain and over
 * TLS, and checks replies, errors, time limits, cancelling and redirects. A test starts a request,
 * keeps its handle and turns the main loop until the callback has filled a slot. The servers
 * answer on threads of their own, while the client's callbacks run from the loop on the test's
 * thread, so only what a server's handlers share with a test needs a lock or an atomic. One plain
 * server serves the whole suite; clock, timers, loop and client are new for each test.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "platform/MainLoop.h"
#include "platform/SystemClock.h"
#include "platform/TimerQueue.h"
#include "platform/desktop/CurlHttpClient.h"

using platform::CurlHttpClient;
using platform::HttpReply;

namespace {

// The largest reply the fixture's client accepts, in bytes. The routes for oversize replies are
// measured from it: /big is exactly one byte longer.
constexpr std::size_t CAP = 64 * 1024;
constexpr std::int64_t TLS_TIMEOUT_MS = 10'000;

// A real web server on the loopback address, in a thread of its own.
class LocalServer {
 public:
  LocalServer() {
    // Sends back the decoded parameters and the raw target, so a test can check both the values
    // and the way they were escaped.
    server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      nlohmann::json params = nlohmann::json::object();
      for (const auto& [name, value] : req.params) params[name] = value;
      res.set_content(nlohmann::json{{"params", params}, {"target", req.target}}.dump(), "application/json");
    });
    server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(
          nlohmann::json{{"type", req.get_header_value("Content-Type")}, {"length", req.body.size()}}.dump(),
          "application/json");
    });
    server_.Get("/to", [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect(req.get_param_value("url"));
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Counted before the wait, so a test can tell that the request has arrived while its reply
      // is still held back.
      ++slowCalls_;
      std::unique_lock lock(mutex_);
      // Holds the reply until the server is destroyed or five seconds have passed, well beyond the
      // client's time limits in these tests.
      released_.wait_for(lock, std::chrono::seconds(5), [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(CAP + 1, 'x'), "text/plain");
    });
    server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      // A chunked reply announces no length, so the client can notice the excess only while
      // receiving. The chunks of 8 KiB end once more than 256 KiB are out, which is after the
      // 33rd, far past the cap of 64 KiB.
      res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
        if (offset > 4 * CAP) {
          sink.done();
          return true;
        }
        const std::string chunk(8 * 1024, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    // Idle connections are closed soon, so a test sees the loop through the close.
    server_.set_keep_alive_timeout(1);
    // Listening from here on: connections wait in the backlog until the thread accepts.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Runs the blocking accept loop; the port is already known by then, so url() works as soon as
    // the constructor returns.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LocalServer() {
    {
      // The flag is set under the lock so that a handler between testing it and going to sleep
      // cannot miss the wake-up. This comes before stopping, because the join below would
      // otherwise have to wait for a handler still held in /slow.
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int slowCalls() const { return slowCalls_; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  // Raised on the server's threads and read on the test's.
  std::atomic<int> slowCalls_{0};
};

// A port on which nothing listens: bound, then closed again.
int closedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The address was zeroed, so its port is 0 and the system picks a free one; getsockname then
  // reads back which.
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

// The members are built from top to bottom, each from the one before, and destroyed in reverse, so
// the client is gone before the loop it works on and the loop before its timers.
struct CurlFixture : ::testing::Test {
  static LocalServer* server;
  static void SetUpTestSuite() { server = new LocalServer; }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  platform::SystemClock clock;
  platform::TimerQueue timers{clock};
  platform::MainLoop loop{timers};
  CurlHttpClient http{loop, CurlHttpClient::Options{1000, 2000, CAP, "vlback-test"}};

  // Runs frames until the condition holds or the time is up.
  bool runUntil(const std::function<bool()>& condition, int maxMs = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    // The loop sleeps between turns until a socket, a timer or a wake: a reply that did
    // not wake it would arrive only when the time is up.
    while (!condition()) {
      // Cut to whole milliseconds, so a remainder under 1 ms counts as no time left and the loop
      // is not turned with a wait of zero.
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      loop.turn(left.count());
    }
    return true;
  }

  HttpReply await(std::optional<HttpReply>& slot, int maxMs = 3000) {
    EXPECT_TRUE(runUntil([&] { return slot.has_value(); }, maxMs)) << "no reply in time";
    // On a timeout the test is marked as failed but goes on with a default reply, so the empty
    // slot is never read.
    return slot.value_or(HttpReply{});
  }
};

LocalServer* CurlFixture::server = nullptr;

}  // namespace

TEST_F(CurlFixture, QueryNamesAndValuesArriveIntactWhateverTheyHold) {
  const platform::QueryParams query{{"format", "json"},
                                    {"postcode", "SW1A 1AA"},
                                    {"a&b", "c=d&e"},
                                    {"latlong", "51.5,-0.12"},
                                    {"name", "Zoë Ødegård"}};
  std::optional<HttpReply> reply;
  auto request = http.get(server->url("/echo"), query, [&](const HttpReply& r) { reply = r; });
  EXPECT_FALSE(reply) << "never inside the call";
  const HttpReply r = await(reply);
  ASSERT_TRUE(r.transportOk()) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_TRUE(request->finished());
  const auto body = nlohmann::json::parse(r.body);
  for (const auto& [name, value] : query) EXPECT_EQ(body["params"].value(name, "<absent>"), value) << name;
  // Equal counts show that the "&" and "=" inside names and values did not split into extra
  // parameters.
  EXPECT_EQ(body["params"].size(), query.size());
  // A space has to travel as %20. The decoded parameters alone would not show which escape was
  // sent.
  EXPECT_NE(body["target"].get<std::string>().find("postcode=SW1A%201AA"), std::string::npos)
      << body["target"];
}

TEST_F(CurlFixture, PostSendsAnEmptyFormAndStatusesOtherThan200AreReplies) {
  std::optional<HttpReply> posted, missing;
  auto post = http.postForm(server->url("/form"), [&](const HttpReply& r) { posted = r; });
  // Started before the first reply is in, so both requests are under way together. If this reply
  // arrives while the other is awaited, the later await finds the slot filled and returns at once.
  auto get = http.get(server->url("/missing"), {}, [&](const HttpReply& r) { missing = r; });
  const HttpReply p = await(posted);
  ASSERT_TRUE(p.transportOk()) << p.error;
  const auto body = nlohmann::json::parse(p.body);
  EXPECT_EQ(body["type"], "application/x-www-form-urlencoded");
  EXPECT_EQ(body["length"], 0);
  const HttpReply m = await(missing);
  EXPECT_TRUE(m.transportOk());
  EXPECT_EQ(m.status, 404);
  EXPECT_EQ(m.body, "no such page");
}

TEST_F(CurlFixture, TransportFailuresArriveAsErrors) {
  struct Case {
    const char* what;
    std::string url;
    // A fragment the error has to contain. "rotocol" leaves out the first letter so that a capital
    // or a small one matches.
    const char* errorPart;
  };
  const Case cases[] = {
      {"refused port", "http://127.0.0.1:" + std::to_string(closedPort()) + "/", "connect"},
      {"oversize reply", server->url("/big"), "larger than"},
      {"oversize reply without a length", server->url("/big-chunked"), "larger than"},
      {"scheme other than http", "file:///etc/hostname", "rotocol"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<HttpReply> reply;
    // Declared after the slot its callback writes to, so the handle is destroyed first at the end
    // of each round.
    auto request = http.get(c.url, {}, [&](const HttpReply& r) { reply = r; });
    const HttpReply r = await(reply);
    EXPECT_FALSE(r.transportOk());
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    // What had arrived before the failure is not passed on, which matters for the oversize
    // replies.
    EXPECT_TRUE(r.body.empty());
  }
}

TEST_F(CurlFixture, ASlowReplyTimesOutWhileTheLoopStaysLive) {
  // 200 ms against a route that holds its reply for up to five seconds, so the client's limit ends
  // the request.
  http.setTotalTimeoutMs(200);
  std::optional<HttpReply> reply;
  int timerFires = 0;
  platform::Timer tick = timers.repeat(20, [&] { ++timerFires; });
  const auto started = std::chrono::steady_clock::now();
  auto request = http.get(server->url("/slow"), {}, [&](const HttpReply& r) { reply = r; });
  const HttpReply r = await(reply, 2000);
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_FALSE(r.transportOk());
  EXPECT_NE(r.error.find("imeout"), std::string::npos) << r.error;
  // Wide enough for a loaded machine, yet well short of the five seconds the server would take.
  EXPECT_LT(took, std::chrono::milliseconds(1500));
  // About ten firings fit into 200 ms at 20 ms each; three are enough to show that the request did
  // not block the loop.
  EXPECT_GE(timerFires, 3) << "timers kept firing while the request waited";
}

// The loop sleeps on the transfer's socket and libcurl's timer: it turns a handful of
// times while a request waits 600 ms, not once a frame; and a finished request, whose
// connection the server closes a second later, leaves it asleep.
TEST_F(CurlFixture, TheLoopSleepsWhileATransferWaitsAndAfterItEnds) {
  http.setTotalTimeoutMs(600);
  std::optional<HttpReply> late;
  auto slow = http.get(server->url("/slow"), {}, [&](const HttpReply& r) { late = r; });
  std::uint64_t before = loop.frameCount();
  EXPECT_FALSE(await(late, 3000).transportOk());
  EXPECT_LE(loop.frameCount() - before, 15u) << "600 ms would be 37 frames";

  std::optional<HttpReply> quick;
  auto echo = http.get(server->url("/echo"), {}, [&](const HttpReply& r) { quick = r; });
  ASSERT_TRUE(await(quick).transportOk());
  before = loop.frameCount();
  // The condition never holds, so this runs its full 1.5 s. That is longer than the server's
  // keep-alive of one second, so the closing of the idle connection falls inside the measured
  // span.
  runUntil([] { return false; }, 1500);
  EXPECT_LE(loop.frameCount() - before, 5u) << "the idle connection kept the loop turning";
}

// A request begins on the client's next step; it keeps the settings of the moment it was made.
TEST_F(CurlFixture, SettingsChangedAfterARequestApplyOnlyToLaterOnes) {
  std::optional<HttpReply> capped, uncapped;
  auto first = http.get(server->url("/big"), {}, [&](const HttpReply& r) { capped = r; });
  // Changed between two requests for the same page of 65,537 bytes: the first keeps the limit of
  // 65,536 and fails, the second gets 131,072 and succeeds.
  http.setMaxReplyBytes(2 * CAP);
  auto second = http.get(server->url("/big"), {}, [&](const HttpReply& r) { uncapped = r; });
  const HttpReply c = await(capped);
  EXPECT_FALSE(c.transportOk());
  EXPECT_NE(c.error.find("larger than"), std::string::npos) << c.error;
  const HttpReply u = await(uncapped);
  ASSERT_TRUE(u.transportOk()) << u.error;
  EXPECT_EQ(u.body.size(), CAP + 1);
}

TEST_F(CurlFixture, DestroyingTheHandleCancelsAndItsCallbackNeverRuns) {
  bool called = false;
  auto slow = http.get(server->url("/slow"), {}, [&](const HttpReply&) { called = true; });
  // The server is shared by the suite and earlier tests may have raised the count, so only the
  // increase matters. Reading it after get() is early enough, because nothing is sent before the
  // loop turns.
  const int before = server->slowCalls();
  ASSERT_TRUE(runUntil([&] { return server->slowCalls() > before; })) << "the request reached the server";
  // Dropping the handle cancels at once: the count of requests in flight is 0 without another turn
  // of the loop.
  slow.reset();
  EXPECT_EQ(http.inFlight(), 0u);
  // A finished transfer whose reply is not delivered yet is cancelled as well.
  auto quick = http.get(server->url("/echo"), {}, [&](const HttpReply&) { called = true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  quick.reset();
  // Turns the loop for 200 ms after both handles are gone, to give a callback that survived the
  // chance to run.
  runUntil([] { return false; }, 200);
  EXPECT_FALSE(called);
  EXPECT_FALSE(loop.runFrame()) << "an idle client reports no work";
}

TEST_F(CurlFixture, ACallbackMayDropItsHandleAndStartAnotherRequest) {
  std::unique_ptr<platform::HttpRequest> first, second;
  std::optional<HttpReply> last;
  first = http.get(server->url("/echo"), {{"n", "1"}}, [&](const HttpReply&) {
    // Destroys the request from inside its own callback. The next line still uses the captured
    // references, so the client has to keep the running callback alive independently of the
    // handle.
    first.reset();
    second = http.get(server->url("/echo"), {{"n", "2"}}, [&](const HttpReply& r) { last = r; });
  });
  const HttpReply r = await(last);
  EXPECT_EQ(nlohmann::json::parse(r.body)["params"]["n"], "2");
  EXPECT_EQ(first, nullptr);
}

// A web server over TLS on the loopback address, with a certificate of its own making
// (its own authority: trusted only by a client told to trust cert()).
class LocalTlsServer {
 public:
  // Any failed step returns early and leaves the thread unstarted, which running() reports; tests
  // have to check that before using url().
  explicit LocalTlsServer(const std::function<void(httplib::SSLServer&)>& routes) {
    char pattern[] = "/tmp/vl-tls-XXXXXX";
    // mkdtemp writes the final name into the array it is given, so pattern has to be writable and
    // is copied only on success.
    if (mkdtemp(pattern)) dir_ = pattern;
    // The certificate names the address itself as its subject alternative name, because the client
    // connects by IP and checks the name as well as the signer. The key is left without a
    // passphrase so that the server can load it unattended.
    const std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj "
        "/CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
        dir_ + "/key.pem -out " + dir_ + "/cert.pem >/dev/null 2>&1";
    if (dir_.empty() || std::system(make.c_str()) != 0) return;
    server_ = std::make_unique<httplib::SSLServer>(cert().c_str(), (dir_ + "/key.pem").c_str());
    if (!server_->is_valid()) return;
    routes(*server_);
    // The port is bound before the thread starts, so url() is complete and early connections wait
    // in the backlog.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
  }
  ~LocalTlsServer() {
    // The thread exists only if every step of the constructor succeeded. It has to be stopped and
    // joined before the server object it runs in is destroyed.
    if (thread_.joinable()) {
      server_->stop();
      thread_.join();
    }
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  bool running() const { return thread_.joinable(); }
  std::string cert() const { return dir_ + "/cert.pem"; }
  std::string url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  std::string dir_;
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(CurlFixture, AServerWhoseCertificateCannotBeVerifiedIsRefused) {
  // Written on the server's thread and read here. It is declared before the server, so it outlives
  // the handler that refers to it.
  std::atomic<bool> served{false};
  LocalTlsServer tls([&](httplib::SSLServer& s) {
    s.Get("/", [&](const httplib::Request&, httplib::Response& res) {
      served = true;
      res.set_content("secret", "text/plain");
    });
  });
  ASSERT_TRUE(tls.running()) << "openssl could not make a certificate";
  // A TLS handshake may take more than the fixture's second on a loaded machine.
  CurlHttpClient patient(loop,
                         CurlHttpClient::Options{TLS_TIMEOUT_MS, 2 * TLS_TIMEOUT_MS, CAP, "vlback-test"});
  std::optional<HttpReply> reply;
  auto request = patient.get(tls.url("/"), {}, [&](const HttpReply& r) { reply = r; });
  const HttpReply r = await(reply, 2 * TLS_TIMEOUT_MS);
  EXPECT_FALSE(r.transportOk()) << "a self-signed certificate was accepted";
  EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
  // The handler never ran, so the client gave up during the handshake, before it sent its request.
  EXPECT_FALSE(served);
}

// Redirects are followed up to five times, never from https down to plain http (where a
// reply could be read or changed on the way), and from http to either.
TEST_F(CurlFixture, RedirectsAreFollowedFiveTimesAtMostAndNeverFromHttpsDownToHttp) {
  const std::string plainEcho = server->url("/echo");
  LocalTlsServer tls([&](httplib::SSLServer& s) {
    s.Get("/down", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(plainEcho); });
    s.Get("/across", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/landed"); });
    s.Get("/landed",
          [](const httplib::Request&, httplib::Response& res) { res.set_content("safe", "text/plain"); });
    // Counts down one redirect at a time: /hop/5 passes through 4, 3, 2, 1 and 0 and arrives after
    // five, while /hop/6 would need a sixth.
    s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const int left = std::stoi(req.matches[1]);
      if (left == 0) {
        res.set_content("arrived", "text/plain");
      } else {
        res.set_redirect("/hop/" + std::to_string(left - 1));
      }
    });
  });
  ASSERT_TRUE(tls.running()) << "openssl could not make a certificate";
  CurlHttpClient trusting(loop,
                          CurlHttpClient::Options{TLS_TIMEOUT_MS, 2 * TLS_TIMEOUT_MS, CAP, "vlback-test"});
  // With this certificate trusted, the refusals in the table come from the redirect rules and not
  // from the TLS check.
  trusting.setCertificateAuthorities(tls.cert());

  struct Case {
    const char* what;
    std::string url;
    bool arrives;
    // Null where the body is not compared: the echo page answers with JSON, and the failing cases
    // have to come back empty.
    const char* body;
  };
  const Case cases[] = {
      {"https to https", tls.url("/across"), true, "safe"},
      {"http to https", server->url("/to?url=" + tls.url("/landed")), true, "safe"},
      {"http to http", server->url("/to?url=" + plainEcho), true, nullptr},
      {"https down to http", tls.url("/down"), false, nullptr},
      {"five redirects", tls.url("/hop/5"), true, "arrived"},
      {"six redirects", tls.url("/hop/6"), false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<HttpReply> reply;
    auto request = trusting.get(c.url, {}, [&](const HttpReply& r) { reply = r; });
    // Waits as long as the client's own total limit, so a slow handshake has its full time before
    // the test gives up.
    const HttpReply r = await(reply, 2 * TLS_TIMEOUT_MS);
    EXPECT_EQ(r.transportOk(), c.arrives) << r.error;
    if (c.body) {
      EXPECT_EQ(r.body, c.body);
    }
    if (!c.arrives) {
      EXPECT_TRUE(r.body.empty());
    }
  }
}
