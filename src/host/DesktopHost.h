#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/DeviceProfile.h"
#include "platform/MainLoop.h"
#include "platform/Services.h"
#include "platform/SystemClock.h"
#include "platform/TimerQueue.h"

struct SDL_Window;

namespace platform {
class DesktopDeviceRuntime;
class SqliteStoreProvider;
class CurlHttpClient;
class DesktopUrlOpener;
class DesktopReachability;
class DesktopLocationSensor;
class DesktopNotificationService;
class DesktopAnalyticsClient;
class HelperWebViewFactory;
class AtspiBridge;
class HttpClient;
class WebViewFactory;
class DesktopDocumentSaver;
}  // namespace platform

namespace host {

// The desktop's services for one window emulating one device profile, on the system
// clock: what the window host hands to the application.
class DesktopHost {
 public:
  // With a service base (tests only), the web service, its map page and the
  // connectivity probe are reached there in place of the settings' addresses.
  DesktopHost(SDL_Window* window, const platform::DeviceProfile& profile,
              std::optional<std::string> serviceBase = std::nullopt);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  platform::Services& services() { return services_; }
  platform::MainLoop& loop() { return loop_; }
  platform::DesktopDeviceRuntime& device() { return *device_; }
  platform::HelperWebViewFactory& webViews() { return *webViews_; }
  platform::DesktopNotificationService& notifications() { return *notifications_; }
  // What the application asked to end with, once it has.
  int exitCode() const { return exitCode_; }

 private:
  platform::SystemClock clock_;
  platform::TimerQueue timers_{clock_};
  platform::MainLoop loop_{timers_};
  std::unique_ptr<platform::DesktopDeviceRuntime> device_;
  std::unique_ptr<platform::SqliteStoreProvider> stores_;
  std::unique_ptr<platform::CurlHttpClient> http_;
  // What the services reach the web through when the host is told another service base.
  std::unique_ptr<platform::HttpClient> rebasedHttp_;
  std::unique_ptr<platform::DesktopUrlOpener> urls_;
  std::unique_ptr<platform::DesktopReachability> reachability_;
  std::unique_ptr<platform::DesktopLocationSensor> location_;
  std::unique_ptr<platform::DesktopNotificationService> notifications_;
  std::unique_ptr<platform::DesktopAnalyticsClient> analytics_;
  std::unique_ptr<platform::HelperWebViewFactory> webViews_;
  std::unique_ptr<platform::AtspiBridge> accessibility_;
  std::unique_ptr<platform::WebViewFactory> rebasedWebViews_;
  std::unique_ptr<platform::DesktopDocumentSaver> documents_;
  platform::Services services_;
  int exitCode_ = 0;
};

}  // namespace host
