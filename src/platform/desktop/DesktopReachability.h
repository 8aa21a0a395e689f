#pragma once

#include <memory>
#include <string>

#include "platform/HttpClient.h"
#include "platform/MainLoop.h"
#include "platform/Reachability.h"
#include "platform/Signal.h"

namespace platform {

// Monitors test their probe address with one web request per start: any reply counts
// as reachable, a transport error as not. Network changes come from a netlink route
// socket (links, IPv4 and IPv6 addresses), which the main loop watches; a burst of
// messages read at once is one change.
class DesktopReachability final : public Reachability {
 public:
  DesktopReachability(HttpClient& http, MainLoop& loop);
  ~DesktopReachability() override;
  DesktopReachability(const DesktopReachability&) = delete;
  DesktopReachability& operator=(const DesktopReachability&) = delete;

  std::unique_ptr<ReachabilityMonitor> createMonitor(const std::string& probeUrl) override;
  [[nodiscard]] Subscription watchNetworkChanges(std::function<void()> onChange) override;

  // False when the route socket could not be opened (changes then go unheard).
  bool watching() const { return socket_ >= 0; }

 private:
  void openSocket();
  void readChanges();

  HttpClient& http_;
  MainLoop& loop_;
  int socket_ = -1;
  Signal<> watchers_;
  Subscription watch_;  // ends before the socket closes
};

}  // namespace platform
