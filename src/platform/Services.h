#pragma once

namespace platform {

class Clock;
class TimerQueue;
class MainLoop;
class DeviceRuntime;
class StoreProvider;
class HttpClient;
class UrlOpener;
class Reachability;
class LocationSensor;
class NotificationService;
class AnalyticsClient;
class WebViewFactory;
class AccessibilityBridge;
class DocumentSaver;

// The device services the application runs on. The host (desktop window, headless
// driver, a test) builds them, installs them with a ServicesScope for the life of the
// application, and the application's singletons take what they need from current().
struct Services {
  Clock* clock = nullptr;
  TimerQueue* timers = nullptr;
  MainLoop* loop = nullptr;
  DeviceRuntime* device = nullptr;
  StoreProvider* stores = nullptr;
  HttpClient* http = nullptr;
  UrlOpener* urls = nullptr;
  Reachability* reachability = nullptr;
  LocationSensor* location = nullptr;
  NotificationService* notifications = nullptr;
  AnalyticsClient* analytics = nullptr;
  WebViewFactory* webViews = nullptr;
  // Optional: without it nothing is served to assistive technologies.
  AccessibilityBridge* accessibility = nullptr;
  DocumentSaver* documents = nullptr;

  // The installed services. Asserts that a scope is installed.
  static Services& current();
  static bool installed();
};

// Installs a set of services for its lifetime; scopes nest.
class ServicesScope {
 public:
  explicit ServicesScope(Services& services);
  ~ServicesScope();
  ServicesScope(const ServicesScope&) = delete;
  ServicesScope& operator=(const ServicesScope&) = delete;

 private:
  Services* previous_;
};

}  // namespace platform
