/*
 * Tells whether an address can be reached and when the machine's links or addresses change. A
 * monitor sends one request per start and passes the outcome to its listener. Separately, the
 * constructor opens a route socket and has the main loop call readChanges when it is readable,
 * which notifies the watchers. The two halves do not call each other: a network change starts no
 * monitor here.
 */
#include "platform/desktop/DesktopReachability.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Address.h"
#include "platform/Log.h"

namespace platform {

namespace {

class ProbeMonitor final : public ReachabilityMonitor {
 public:
  ProbeMonitor(HttpClient& http, std::string probeUrl) : http_(http), probeUrl_(std::move(probeUrl)) {}
  ~ProbeMonitor() override { stop(); }

  void start() override {
    // The callback holds a pointer to this monitor, so the request is kept as a member, and stop,
    // which the destructor also calls, drops it.
    request_ = http_.get(probeUrl_, {}, [this](const HttpReply& reply) {
      const bool available = reply.transportOk();
      if (!available) logInfo("reachability: ", Address::forLog(probeUrl_), " not reachable: ", reply.error);
      // The listener may destroy this monitor; the request is over either way.
      auto listener = onStatus;
      // Called through the copy, since destroying the monitor destroys onStatus too, even while it
      // runs.
      if (listener) listener(available);
    });
  }
  void stop() override { request_.reset(); }

 private:
  HttpClient& http_;
  std::string probeUrl_;
  std::unique_ptr<HttpRequest> request_;
};

bool isNetworkChange(const nlmsghdr& header) {
  switch (header.nlmsg_type) {
    case RTM_NEWLINK:
    case RTM_DELLINK:
    case RTM_NEWADDR:
    case RTM_DELADDR:
      return true;
    default:
      return false;
  }
}

}  // namespace

DesktopReachability::DesktopReachability(HttpClient& http, MainLoop& loop) : http_(http), loop_(loop) {
  openSocket();
  // Without a socket the object still makes monitors and accepts watchers, but those watchers hear
  // nothing.
  if (socket_ >= 0) watch_ = loop_.watch(socket_, POLLIN, [this](short) { readChanges(); });
}

DesktopReachability::~DesktopReachability() {
  watch_.reset();
  if (socket_ >= 0) ::close(socket_);
}

void DesktopReachability::openSocket() {
  socket_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
  if (socket_ < 0) {
    logWarning("reachability: no route socket (", std::strerror(errno), "); network changes go unheard");
    return;
  }
  sockaddr_nl address{};
  address.nl_family = AF_NETLINK;
  address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    logWarning("reachability: cannot listen to the route socket (", std::strerror(errno),
               "); network changes go unheard");
    ::close(socket_);
    // The value -1 is what watching() and the destructor test, so a failed bind looks like a
    // missing socket and nothing is closed twice.
    socket_ = -1;
  }
}

void DesktopReachability::readChanges() {
  bool changed = false;
  alignas(nlmsghdr) char buffer[8192];
  // Drains the socket before telling anyone: a link message and two address messages waiting
  // together give one notify, not three.
  for (;;) {
    sockaddr_nl sender{};
    iovec io{buffer, sizeof buffer};
    msghdr message{};
    message.msg_name = &sender;
    message.msg_namelen = sizeof sender;
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    const ssize_t size = ::recvmsg(socket_, &message, MSG_DONTWAIT);
    if (size < 0) {
      if (errno == EINTR) continue;
      // The kernel dropped messages: something changed, exactly what is lost.
      if (errno == ENOBUFS) {
        changed = true;
        continue;
      }
      break;  // EAGAIN: nothing more for now
    }
    if (size == 0) break;
    // Only the kernel speaks for the network.
    if (sender.nl_pid != 0) continue;
    // One read can carry several messages. NLMSG_OK checks that a whole one fits in what remains;
    // NLMSG_NEXT steps by the aligned length and lowers remaining by as much.
    auto remaining = static_cast<unsigned>(size);
    for (auto* header = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(header, remaining);
         header = NLMSG_NEXT(header, remaining)) {
      if (isNetworkChange(*header)) changed = true;
    }
  }
  if (changed) {
    logDebug("reachability: network change");
    watchers_.notify();
  }
}

std::unique_ptr<ReachabilityMonitor> DesktopReachability::createMonitor(const std::string& probeUrl) {
  return std::make_unique<ProbeMonitor>(http_, probeUrl);
}

Subscription DesktopReachability::watchNetworkChanges(std::function<void()> onChange) {
  return watchers_.add(std::move(onChange));
}

}  // namespace platform
