/*
 * Sends page views and events through a platform client held by one shared tracker. Support is
 * read once at construction, start creates the client, and the track calls go through a helper
 * that turns failures into log warnings.
 */
#include "app/utils/AnalyticsTracker.h"

#include <exception>

#include "app/AppLifetime.h"
#include "platform/AnalyticsClient.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace vlback {

namespace {

// Handles a failed status and a thrown std::exception alike; an exception of another type would
// pass through.
template <class Send>
void sendSafely(const char* what, Send send) {
  try {
    const platform::Status status = send();
    if (!status) platform::logWarning("AnalyticsTracker: ", what, " not sent: ", status.error());
  } catch (const std::exception& e) {
    platform::logWarning("AnalyticsTracker: ", what, " not sent: ", e.what());
  }
}

}  // namespace

AnalyticsTracker::AnalyticsTracker(Blocker, bool viaGetInstance) {
  AppLifetime::checkConstruction<AnalyticsTracker>(viaGetInstance);
  auto* client = platform::Services::current().analytics;
  trackingIsSupported = client && client->isSupported();
}

// Defined here, where the client's header is included, because unique_ptr needs the complete type
// to delete it.
AnalyticsTracker::~AnalyticsTracker() = default;

AnalyticsTracker& AnalyticsTracker::getInstance() {
  return AppLifetime::current().obtain<AnalyticsTracker>(
      [] { return std::make_unique<AnalyticsTracker>(Blocker{}, true); });
}

void AnalyticsTracker::start(const std::string& id) {
  // Kept even when tracking is not supported.
  ga_id = id;
  if (!trackingIsSupported) return;
  try {
    tracker_ = platform::Services::current().analytics->create(id);
  } catch (const std::exception& e) {
    platform::logWarning("AnalyticsTracker: the client cannot be created: ", e.what());
  }
  // Reached after a null result as well as after a caught exception.
  if (!tracker_) platform::logWarning("AnalyticsTracker: no tracker for ", id, "; nothing will be recorded");
}

void AnalyticsTracker::trackPageView(const std::string& name) {
  // Before start has succeeded tracker_ is null, so the call is dropped, not queued.
  if (!trackingIsSupported || !tracker_) return;
  sendSafely("page view", [&] { return tracker_->sendScreenView(name); });
}

void AnalyticsTracker::trackEvent(const std::string& category, const std::string& action,
                                  const std::string& label, int value) {
  if (!trackingIsSupported || !tracker_) return;
  sendSafely("event", [&] { return tracker_->sendEvent(category, action, label, value); });
}

}  // namespace vlback
