// The service's HTTP limits over raw loopback sockets: every refusal comes in the search
// reply's JSON shape; a huge body is refused without being held; idle keep-alive and
// trickling clients leave the workers to others; connections end after their time and
// their count of requests.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "SampleServer.h"

namespace {

using namespace std::chrono_literals;

// The process as a whole; the address sanitizer makes every process about three times larger.
#if defined(__SANITIZE_ADDRESS__)
constexpr long MEMORY_LIMIT_MB = 300;
#else
constexpr long MEMORY_LIMIT_MB = 100;
#endif

long peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// One TCP connection that sends raw bytes and reads what comes back, never waiting more
// than a few seconds for anything.
class Raw {
 public:
  // receiveBuffer: a small one makes a client that reads slowly.
  explicit Raw(int port, int receiveBuffer = 0) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval tv{5, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~Raw() { ::close(fd_); }
  Raw(const Raw&) = delete;
  Raw& operator=(const Raw&) = delete;

  bool connected() const { return connected_; }
  bool send(const std::string& bytes) {
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // Everything until the server closes (or the wait runs out).
  std::string readAll() {
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    closed_ = n == 0;
    return out;
  }
  // At least until the text has arrived.
  std::string readUntil(const std::string& text) {
    while (pending_.find(text) == std::string::npos) {
      char buffer[4096];
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        closed_ = n == 0;
        break;
      }
      pending_.append(buffer, static_cast<std::size_t>(n));
    }
    return pending_;
  }
  bool closedByServer() const { return closed_; }

 private:
  int fd_;
  bool connected_ = false;
  bool closed_ = false;
  std::string pending_;
};

std::string get(const std::string& path, const std::string& extra = "") {
  return "GET " + path + " HTTP/1.1\r\nHost: test\r\n" + extra + "\r\n";
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

nlohmann::json bodyOf(const std::string& reply) {
  const auto at = reply.find("\r\n\r\n");
  if (at == std::string::npos) return {};
  return nlohmann::json::parse(reply.substr(at + 4), nullptr, false);
}

struct Limited {
  explicit Limited(backend::HttpLimits limits) : server(backend::SampleService(), limits) {}
  backend::SampleServer server;
  int port = server.start(0);
};

}  // namespace

TEST(HttpLimits, RefusalsComeAsFailuresInTheReplyShape) {
  Limited s{{}};
  ASSERT_GT(s.port, 0);
  const struct {
    std::string request;
    int status;
  } cases[] = {
      {get("/nowhere"), 404},
      {"HELLO THERE\r\n\r\n", 400},
      {get("/cached/notification.json", "X-Big: " + std::string(20'000, 'a') + "\r\n"), 431},
      {get("/practitioners.php?postcode=" + std::string(9000, 'a')), 414},
      {"POST /cached/specialities.json HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n", 411},
      {"POST /cached/specialities.json HTTP/1.1\r\nHost: test\r\nContent-Length: 65537\r\n\r\n", 413},
      {"POST /cached/specialities.json HTTP/1.1\r\nHost: test\r\nContent-Length: x\r\n\r\n", 400},
  };
  for (const auto& c : cases) {
    Raw raw(s.port);
    ASSERT_TRUE(raw.connected());
    raw.send(c.request);
    const std::string reply = raw.readUntil("}");
    EXPECT_EQ(reply.rfind("HTTP/1.1 " + std::to_string(c.status) + " ", 0), 0u) << reply.substr(0, 200);
    const auto body = bodyOf(reply);
    ASSERT_TRUE(body.is_object()) << reply.substr(0, 300);
    EXPECT_EQ(body.value("code", ""), std::to_string(c.status));
    EXPECT_FALSE(body.value("message", "").empty());
    EXPECT_TRUE(body.at("data").empty());
  }
  // The largest body allowed is still taken.
  httplib::Client client("127.0.0.1", s.port);
  const auto taken = client.Post("/cached/specialities.json", std::string(64 * 1024, 'a'), "text/plain");
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->status, 200);
}

TEST(HttpLimits, AHugeBodyIsRefusedWithoutBeingHeld) {
  Limited s{{}};
  ASSERT_GT(s.port, 0);
  Raw raw(s.port);
  ASSERT_TRUE(raw.connected());
  constexpr std::size_t HUGE_BYTES = 300u << 20;
  raw.send("POST /cached/specialities.json HTTP/1.1\r\nHost: test\r\nContent-Length: " +
           std::to_string(HUGE_BYTES) + "\r\n\r\n");
  const std::string reply = raw.readUntil("}");
  EXPECT_EQ(reply.rfind("HTTP/1.1 413 ", 0), 0u) << reply;
  // The client goes on sending regardless; the server drops it all and then hangs up.
  const std::string chunk(1 << 20, 'x');
  std::size_t sent = 0;
  while (sent < HUGE_BYTES && raw.send(chunk)) sent += chunk.size();
  EXPECT_LE(peakMegabytes(), MEMORY_LIMIT_MB);
}

TEST(HttpLimits, IdleAndTricklingClientsLeaveTheWorkersFree) {
  backend::HttpLimits limits;
  limits.workers = 2;
  limits.keepAliveTimeout = 60s;
  limits.requestTimeout = 60s;
  Limited s{limits};
  ASSERT_GT(s.port, 0);
  std::vector<std::unique_ptr<Raw>> held;
  // Ten times the workers, each kept open after a request of its own...
  for (int i = 0; i < 20; ++i) {
    held.push_back(std::make_unique<Raw>(s.port));
    held.back()->send(get("/cached/notification.json"));
    EXPECT_NE(held.back()->readUntil("}").find("200 OK"), std::string::npos);
  }
  // ...and some that never finish their header.
  for (int i = 0; i < 5; ++i) {
    held.push_back(std::make_unique<Raw>(s.port));
    held.back()->send("GET /cached/notification.json HTTP/1.1\r\nHo");
  }
  httplib::Client client("127.0.0.1", s.port);
  client.set_read_timeout(5);
  const auto reply = client.Get("/practitioners.php?format=json&postcode=SE1");
  ASSERT_TRUE(reply);
  EXPECT_EQ(nlohmann::json::parse(reply->body).at("code"), 200);
}

TEST(HttpLimits, AClientThatDoesNotReadItsRepliesHoldsNoWorker) {
  backend::HttpLimits limits;
  limits.workers = 1;
  limits.writeTimeout = 60s;
  Limited s{limits};
  ASSERT_GT(s.port, 0);
  // Replies of several megabytes asked for and never read.
  Raw reader(s.port, 1024);
  std::string asks;
  for (int i = 0; i < 100; ++i) asks += get("/practitioners.php?format=json&latlong=53.48,-2.23&range=250");
  reader.send(asks);
  std::this_thread::sleep_for(100ms);
  httplib::Client client("127.0.0.1", s.port);
  client.set_read_timeout(5);
  const auto reply = client.Get("/cached/notification.json");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
}

TEST(HttpLimits, ConnectionsEndAfterTheirTimeAndTheirRequests) {
  backend::HttpLimits limits;
  limits.keepAliveMaxRequests = 2;
  limits.keepAliveTimeout = 200ms;
  limits.requestTimeout = 200ms;
  Limited s{limits};
  ASSERT_GT(s.port, 0);
  {
    // Three requests in one go: two are answered, the second saying it is the last.
    Raw raw(s.port);
    raw.send(get("/cached/notification.json") + get("/cached/notification.json") +
             get("/cached/notification.json"));
    const std::string replies = raw.readAll();
    EXPECT_TRUE(raw.closedByServer());
    EXPECT_EQ(count(replies, "HTTP/1.1 200 OK"), 2) << replies;
    EXPECT_EQ(count(replies, "Connection: close"), 1);
  }
  {
    Raw idle(s.port);
    idle.send(get("/cached/notification.json"));
    idle.readUntil("}");
    idle.readAll();
    EXPECT_TRUE(idle.closedByServer());
  }
  {
    // A header that stops coming is answered "too slow" and closed.
    Raw slow(s.port);
    slow.send("GET /cached/notification.json HTTP/1.1\r\nHo");
    const std::string reply = slow.readAll();
    EXPECT_EQ(reply.rfind("HTTP/1.1 408 ", 0), 0u) << reply;
    EXPECT_EQ(bodyOf(reply).value("code", ""), "408");
    EXPECT_TRUE(slow.closedByServer());
  }
}

TEST(HttpLimits, ABodyThatWaitsForContinueIsTold) {
  Limited s{{}};
  ASSERT_GT(s.port, 0);
  Raw raw(s.port);
  raw.send(
      "POST /cached/specialities.json HTTP/1.1\r\nHost: test\r\nContent-Length: 3\r\n"
      "Expect: 100-continue\r\n\r\n");
  EXPECT_NE(raw.readUntil("\r\n\r\n").find("HTTP/1.1 100 Continue"), std::string::npos);
  raw.send("a=b");
  const std::string reply = raw.readUntil("Acupressure");
  EXPECT_EQ(count(reply, "100 Continue"), 1) << reply.substr(0, 200);
  EXPECT_NE(reply.find("HTTP/1.1 200 OK"), std::string::npos);
}
