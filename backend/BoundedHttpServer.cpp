/*
 * Serves HTTP with one epoll thread that owns the connections and a pool of workers that run the
 * handlers. start() binds a socket and creates the Reactor, whose thread gathers bytes per
 * connection until RequestFraming finds a whole request, then queues it for a worker. The worker
 * runs httplib over buffers in memory and returns the reply through a locked list and an eventfd,
 * and the epoll thread sends it. Connections and their byte counts belong to the epoll thread and
 * need no lock; the returned replies, the in-flight count and the stop flag are what the threads
 * share.
 */
#include "BoundedHttpServer.h"

#include <fcntl.h>
#include <netdb.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "RequestFraming.h"

namespace backend {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";
// How often deadlines are checked: the precision of every time-out.
constexpr auto SWEEP = std::chrono::milliseconds(100);
// After a refusal the client's remaining bytes are read and dropped for this long, so
// the refusal is not lost to a reset.
constexpr auto LINGER = std::chrono::milliseconds(2000);

const char* reason(int status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 408:
      return "Request Timeout";
    case 411:
      return "Length Required";
    case 413:
      return "Payload Too Large";
    case 414:
      return "URI Too Long";
    case 431:
      return "Request Header Fields Too Large";
    case 503:
      return "Service Unavailable";
    default:
      return "Error";
  }
}

// A complete request read from memory, its reply gathered in memory: the epoll thread
// sends it, so a client that reads slowly holds no worker either.
class RequestStream : public httplib::Stream {
 public:
  RequestStream(int fd, std::string request, bool continueSent)
      : fd_(fd), request_(std::move(request)), swallowContinue_(continueSent) {}

  bool is_readable() const override { return at_ < request_.size(); }
  bool is_writable() const override { return true; }

  // Returns 0 once the request is used up, which httplib takes as the end of the stream.
  ssize_t read(char* ptr, size_t size) override {
    const std::size_t n = std::min(size, request_.size() - at_);
    std::memcpy(ptr, request_.data() + at_, n);
    at_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    // The epoll thread has already told the client to go on sending its body.
    if (swallowContinue_) {
      // Cleared whatever the first write was, so a later write with the same bytes would go into
      // the reply.
      swallowContinue_ = false;
      if (std::string_view(ptr, size) == CONTINUE) return static_cast<ssize_t>(size);
    }
    reply_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { address(true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { address(false, ip, port); }
  socket_t socket() const override { return fd_; }

  std::string takeReply() { return std::move(reply_); }

 private:
  // Needs the descriptor still open, which holds because a connection is not closed while a worker
  // has its request. On failure ip and port keep the values they had.
  void address(bool remote, std::string& ip, int& port) const {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    auto* sa = reinterpret_cast<sockaddr*>(&addr);
    if ((remote ? ::getpeername(fd_, sa, &len) : ::getsockname(fd_, sa, &len)) != 0) return;
    char host[NI_MAXHOST], service[NI_MAXSERV];
    if (::getnameinfo(sa, len, host, sizeof host, service, sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) ==
        0) {
      ip = host;
      port = std::atoi(service);
    }
  }

  int fd_;
  std::string request_;
  std::size_t at_ = 0;
  std::string reply_;
  bool swallowContinue_;
};

}  // namespace

class BoundedHttpServer::Reactor {
 public:
  Reactor(BoundedHttpServer& server, int listenFd)
      : server_(server),
        limits_(server.limits_),
        listen_(listenFd),
        epoll_(::epoll_create1(EPOLL_CLOEXEC)),
        wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
        workers_(limits_.workers ? limits_.workers : std::max(1u, std::thread::hardware_concurrency())),
        pool_(workers_) {
    watch(listen_, EPOLLIN, EPOLL_CTL_ADD);
    watch(wake_, EPOLLIN, EPOLL_CTL_ADD);
    // Started last, when everything run() uses has been set up.
    thread_ = std::thread([this] { run(); });
  }

  ~Reactor() {
    // The flag is raised before the wake-up, so the thread sees it as soon as epoll_wait returns.
    // The descriptors are closed after the join, since workers write to wake_ until run() has shut
    // the pool down.
    stopping_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto w = ::write(wake_, &one, sizeof one);
    thread_.join();
    ::close(epoll_);
    ::close(wake_);
    ::close(listen_);
  }

  Reactor(const Reactor&) = delete;
  Reactor& operator=(const Reactor&) = delete;

  // From a worker: the reply to send, and whether the connection stays open after it.
  void giveBack(int fd, BoundedHttpServer::Served served) {
    {
      // The reply is in the list before the eventfd is written, so the wake-up cannot come too
      // early to find it.
      const std::lock_guard lock(mutex_);
      back_.push_back({fd, std::move(served)});
    }
    --inFlight_;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto w = ::write(wake_, &one, sizeof one);
  }

 private:
  // A served connection goes from Reading to Busy to Writing and back to Reading. A refusal leads
  // to Closing, where input is dropped until the client hangs up or the deadline passes.
  enum class State { Reading, Busy, Writing, Closing };
  struct Connection {
    int fd;
    std::string in;
    std::string out;
    std::size_t outAt = 0;
    bool keep = true;
    // When sweep() ends the current wait, be it for a request, a slow reader or the linger;
    // ignored while Busy.
    Clock::time_point deadline;
    State state = State::Reading;
    std::size_t served = 0;
    bool continueSent = false;
    // Whether the descriptor is in the epoll set, which decides between adding and modifying it.
    bool watched = false;
  };

  void watch(int fd, std::uint32_t events, int op) {
    epoll_event ev{};
    ev.events = events;
    ev.data.fd = fd;
    ::epoll_ctl(epoll_, op, fd, &ev);
  }

  void watch(Connection& c, std::uint32_t events) {
    watch(c.fd, events, c.watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD);
    c.watched = true;
  }

  // While a worker has its request the connection is out of the set altogether: a hang-up
  // would otherwise be reported over and over, and must not close a descriptor the
  // worker's reply is still meant for.
  void unwatch(Connection& c) {
    if (c.watched) ::epoll_ctl(epoll_, EPOLL_CTL_DEL, c.fd, nullptr);
    c.watched = false;
  }

  void run() {
    std::vector<epoll_event> events(256);
    auto nextSweep = Clock::now() + SWEEP;
    while (!stopping_) {
      const int n = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()),
                                 static_cast<int>(SWEEP.count()));
      for (int i = 0; i < n && !stopping_; ++i) {
        const int fd = events[static_cast<std::size_t>(i)].data.fd;
        if (fd == listen_) {
          acceptAll();
        } else if (fd == wake_) {
          // The counter is cleared before the list is taken: a reply added in between is picked up
          // now, and one added later wakes the thread again. The other order could leave a reply
          // waiting without a wake-up.
          std::uint64_t count;
          [[maybe_unused]] const auto r = ::read(wake_, &count, sizeof count);
          takeBack();
        } else if (const auto found = connections_.find(fd); found != connections_.end()) {
          if (found->second->state == State::Busy) {
            continue;
          } else if (found->second->state == State::Writing) {
            writeTo(*found->second);
          } else {
            readFrom(*found->second);
          }
        }
      }
      const auto now = Clock::now();
      if (now >= nextSweep) {
        sweep(now);
        nextSweep = now + SWEEP;
      }
    }
    // Replies under way end at once rather than at their time-outs.
    for (auto& [fd, c] : connections_) ::shutdown(fd, SHUT_RDWR);
    // Waits for the workers, which may still ask for addresses through these descriptors. Closing
    // first would let a number be reused under a running handler.
    pool_.shutdown();
    for (auto& [fd, c] : connections_) ::close(fd);
    connections_.clear();
  }

  void acceptAll() {
    while (true) {
      const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
          // Out of descriptors: stop listening until the next sweep has closed some.
          watch(listen_, 0, EPOLL_CTL_MOD);
          acceptPaused_ = true;
        }
        return;
      }
      // Left unaccepted, the client would wait in the backlog without an answer and the listening
      // socket would keep waking this thread.
      if (connections_.size() >= limits_.maxConnections) {
        sendNow(fd, refusal(503));
        ::close(fd);
        continue;
      }
      auto c = std::make_unique<Connection>();
      c->fd = fd;
      c->deadline = Clock::now() + limits_.keepAliveTimeout;
      watch(*c, EPOLLIN);
      connections_.emplace(fd, std::move(c));
    }
  }

  void readFrom(Connection& c) {
    char buffer[16 * 1024];
    // One recv for each event: epoll is level-triggered here, so bytes left in the socket are
    // reported again and a fast sender does not keep the others waiting.
    const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      close(c);
      return;
    }
    if (n < 0 || c.state == State::Closing) return;
    const auto bytes = static_cast<std::size_t>(n);
    // The limit covers all connections together. The new bytes are not yet counted, so refuse()
    // subtracts just what c.in already held.
    if (buffered_ + bytes > limits_.maxBufferedBytes) {
      refuse(c, 503);
      return;
    }
    // The time runs from the first byte of a request and later bytes do not extend it, so a client
    // sending one byte at a time still runs out.
    if (c.in.empty()) c.deadline = Clock::now() + limits_.requestTimeout;
    c.in.append(buffer, bytes);
    buffered_ += bytes;
    frame(c);
  }

  void frame(Connection& c) {
    if (c.in.empty()) return;
    const RequestFraming f = RequestFraming::of(c.in, limits_);
    if (f.state == RequestFraming::State::Refused) {
      refuse(c, f.status);
      return;
    }
    if (f.state == RequestFraming::State::Incomplete) {
      // frame() runs again for each piece that arrives, so the flag keeps this to one for each
      // request. It also tells the worker's stream to drop httplib's own copy.
      if (f.expectsContinue && !c.continueSent) {
        sendNow(c.fd, std::string(CONTINUE));
        c.continueSent = true;
      }
      return;
    }
    // Counts running and waiting requests: with 4 workers and a queue of 16, 20 may be in flight
    // and the next gets 503.
    if (inFlight_ >= workers_ + limits_.maxQueuedRequests) {
      refuse(c, 503);
      return;
    }
    // Bytes behind this request stay in c.in until its reply is sent, so replies keep the order of
    // pipelined requests.
    std::string request = c.in.substr(0, f.length);
    c.in.erase(0, f.length);
    buffered_ -= f.length;
    c.state = State::Busy;
    unwatch(c);
    // With a maximum of 100, the request that follows 99 served ones is the last.
    const bool last = c.served + 1 >= limits_.keepAliveMaxRequests;
    const bool continueSent = c.continueSent;
    c.continueSent = false;
    ++inFlight_;
    // The job carries the descriptor number and not the Connection, which only the epoll thread
    // may touch.
    pool_.enqueue([this, fd = c.fd, request = std::move(request), last, continueSent]() mutable {
      giveBack(fd, server_.serveOne(fd, std::move(request), last, continueSent));
    });
  }

  void takeBack() {
    std::vector<Returned> back;
    {
      // Swapped out so that workers are not blocked while the replies are sent.
      const std::lock_guard lock(mutex_);
      back.swap(back_);
    }
    for (Returned& r : back) {
      const auto found = connections_.find(r.fd);
      if (found == connections_.end()) continue;
      Connection& c = *found->second;
      c.out = std::move(r.served.reply);
      c.outAt = 0;
      c.keep = r.served.keep;
      // Unsent replies count towards maxBufferedBytes too, so large ones leave less room for new
      // input.
      buffered_ += c.out.size();
      c.state = State::Writing;
      // One deadline for the whole reply; progress in sending does not move it.
      c.deadline = Clock::now() + limits_.writeTimeout;
      writeTo(c);
    }
  }

  void writeTo(Connection& c) {
    while (c.outAt < c.out.size()) {
      const ssize_t n =
          ::send(c.fd, c.out.data() + c.outAt, c.out.size() - c.outAt, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        c.outAt += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // The socket is full: the rest goes out from outAt when epoll reports room. Until then
        // sending is tried without being watched.
        watch(c, EPOLLOUT);
        return;
      }
      close(c);
      return;
    }
    buffered_ -= c.out.size();
    // Assigning a new string frees the buffer, which clear() would keep through the idle time.
    c.out = std::string();
    if (!c.keep) {
      close(c);
      return;
    }
    ++c.served;
    c.state = State::Reading;
    c.deadline = Clock::now() + (c.in.empty() ? limits_.keepAliveTimeout : limits_.requestTimeout);
    // Must come before frame(), which takes the connection out of the set again if the next
    // request is already complete. The other way round, a Busy connection would be watched.
    watch(c, EPOLLIN);
    frame(c);  // a request sent behind the last one
  }

  void sweep(Clock::time_point now) {
    if (acceptPaused_) {
      acceptPaused_ = false;
      watch(listen_, EPOLLIN, EPOLL_CTL_MOD);
    }
    // Collected first, because close() erases from the map and would invalidate the loop over it.
    std::vector<Connection*> due;
    for (auto& [fd, c] : connections_) {
      if (c->state != State::Busy && c->deadline <= now) due.push_back(c.get());
    }
    for (Connection* c : due) {
      // Only a request begun but not finished is told why; idle connections, stalled replies and
      // ended lingers are just closed.
      if (c->state == State::Reading && !c->in.empty()) {
        refuse(*c, 408);
      } else {
        close(*c);
      }
    }
  }

  std::string refusal(int status) const {
    // Called here on the epoll thread and on workers by the error handlers, so the callback must
    // bear concurrent calls.
    const std::string body = server_.refusal_(status);
    return "HTTP/1.1 " + std::to_string(status) + " " + reason(status) +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  }

  // As much as the socket takes at once; a refusal is small and the client may be gone.
  static void sendNow(int fd, const std::string& bytes) {
    [[maybe_unused]] const auto n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  }

  // Ends only the sending side, so the client's bytes can still be read. The connection stays in
  // the map and c remains valid, unlike after close().
  void refuse(Connection& c, int status) {
    sendNow(c.fd, refusal(status));
    ::shutdown(c.fd, SHUT_WR);
    buffered_ -= c.in.size();
    c.in = std::string();
    c.state = State::Closing;
    c.deadline = Clock::now() + LINGER;
  }

  // Destroys c, so a caller must not touch it afterwards.
  void close(Connection& c) {
    const int fd = c.fd;
    buffered_ -= c.in.size() + c.out.size();
    unwatch(c);
    ::close(fd);
    connections_.erase(fd);
  }

  BoundedHttpServer& server_;
  const HttpLimits& limits_;
  int listen_;
  int epoll_;
  int wake_;
  std::size_t workers_;
  std::unordered_map<int, std::unique_ptr<Connection>> connections_;
  // Total size of in and out over the connections; a request handed to a worker has left it.
  std::size_t buffered_ = 0;
  bool acceptPaused_ = false;
  std::atomic<std::size_t> inFlight_{0};
  // Guards back_.
  std::mutex mutex_;
  struct Returned {
    int fd;
    BoundedHttpServer::Served served;
  };
  std::vector<Returned> back_;
  std::atomic<bool> stopping_{false};
  httplib::ThreadPool pool_;
  std::thread thread_;
};

BoundedHttpServer::BoundedHttpServer(HttpLimits limits, Refusal refusal)
    : limits_(limits), refusal_(std::move(refusal)) {
  using namespace std::chrono;
  set_payload_max_length(limits_.maxBodyBytes);
  set_keep_alive_max_count(limits_.keepAliveMaxRequests);
  // httplib counts whole seconds: a limit under one second would be cut to 0 and becomes 1. The
  // waiting itself is timed by the Reactor with the exact limit.
  set_keep_alive_timeout(std::max<time_t>(1, duration_cast<seconds>(limits_.keepAliveTimeout).count()));
  // Every failure a handler did not answer itself gets a body in the service's shape.
  set_error_handler(HandlerWithResponse([this](const httplib::Request&, httplib::Response& res) {
    // A body set by a handler, or by the exception handler below, is left as it is.
    if (!res.body.empty()) return HandlerResponse::Unhandled;
    res.set_content(refusal_(res.status), "application/json");
    return HandlerResponse::Handled;
  }));
  set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content(refusal_(500), "application/json");
  });
}

BoundedHttpServer::~BoundedHttpServer() {
  // Workers use the handlers in the base class and the members here, so they must finish before
  // either is destroyed.
  stop();
}

int BoundedHttpServer::start(const std::string& address, int port, std::string& error) {
  stop();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // Numeric only: a host name fails here rather than starting a name lookup.
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
  addrinfo* found = nullptr;
  if (const int rc = ::getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found); rc != 0) {
    error = address + ": " + ::gai_strerror(rc);
    return 0;
  }
  const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // Only the address may be reused, not the port: a second service on a port in use
  // fails to start instead of sharing its connections.
  int yes = 1;
  if (fd >= 0) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  const bool bound =
      fd >= 0 && ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0;
  ::freeaddrinfo(found);
  if (!bound) {
    error = std::string(std::strerror(errno));
    if (fd >= 0) ::close(fd);
    return 0;
  }
  // With port 0 the system picks the port, so the real one is read back from the socket.
  sockaddr_storage local{};
  socklen_t len = sizeof local;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len);
  char service[NI_MAXSERV] = "0";
  ::getnameinfo(reinterpret_cast<sockaddr*>(&local), len, nullptr, 0, service, sizeof service,
                NI_NUMERICSERV);
  // From here the Reactor owns the descriptor and closes it.
  reactor_ = std::make_unique<Reactor>(*this, fd);
  return std::atoi(service);
}

void BoundedHttpServer::stop() {
  // Blocks until running handlers have returned, so a handler must not call it: it would wait for
  // itself.
  reactor_.reset();
}

BoundedHttpServer::Served BoundedHttpServer::serveOne(int fd, std::string request, bool last,
                                                      bool continueSent) {
  RequestStream stream(fd, std::move(request), continueSent);
  bool closed = false;
  const bool written = process_request(stream, last, closed, [](httplib::Request&) {});
  return {stream.takeReply(), written && !closed && !last};
}

}  // namespace backend
