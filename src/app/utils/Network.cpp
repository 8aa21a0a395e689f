/*
 * Probes the web service and passes the result on through IS_ONLINE and the listener. start stores
 * the listener, subscribes to network changes and begins a check; each change begins another with
 * a new monitor, whose reports arrive in onReport.
 */
#include "app/utils/Network.h"

#include <string>

#include "app/AppLifetime.h"
#include "app/Settings.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/Services.h"

namespace vlback {

Network::Network(Blocker, bool viaGetInstance) {
  AppLifetime::checkConstruction<Network>(viaGetInstance);
}

Network::~Network() {
  // The subscription goes first, so that a network change cannot begin a new check once the
  // monitor is gone; both hold callbacks that use this object.
  networkChanges_.reset();
  monitor_.reset();
  IS_ONLINE = false;
}

Network& Network::getInstance() {
  return AppLifetime::current().obtain<Network>([] { return std::make_unique<Network>(Blocker{}, true); });
}

// Calling it again replaces the listener and the subscription, then probes afresh.
void Network::start(std::function<void()> onChange) {
  onOnlineStatusChange = std::move(onChange);
  auto* reachability = platform::Services::current().reachability;
  if (reachability) {
    networkChanges_ = reachability->watchNetworkChanges([this] { beginCheck(); });
  }
  beginCheck();
}

void Network::beginCheck() {
  detecting = true;
  monitor_.reset();
  auto* reachability = platform::Services::current().reachability;
  if (!reachability) {
    platform::logError("Network: no reachability service; staying offline");
    return;
  }
  monitor_ = reachability->createMonitor(std::string(settings::PROBE_URL));
  if (!monitor_) {
    platform::logError("Network: no reachability monitor for ", settings::PROBE_URL, "; staying offline");
    return;
  }
  monitor_->onStatus = [this](bool available) { onReport(available); };
  monitor_->start();
}

void Network::onReport(bool available) {
  // Set before the listener runs, since the listener gets no argument and reads the result here.
  IS_ONLINE = available;
  platform::logDebug("Network: online ", available ? "yes" : "no");
  // The listener may replace itself (the announcement check does), so the call runs
  // on a copy.
  if (auto listener = onOnlineStatusChange) listener();
  detecting = false;
}

}  // namespace vlback
