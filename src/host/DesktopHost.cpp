/*
 * Builds the real desktop services in the constructor and gathers them as plain pointers in one
 * Services value. The host owns the services and the pointers borrow from it, so it must outlive
 * whatever uses services(). With a service base, wrappers that rewrite addresses take the place of
 * the plain web clients in that value.
 */
#include "host/DesktopHost.h"

#include "app/Settings.h"
#include "host/AddressRebase.h"
#include "host/NoNotificationPresenter.h"
#include "host/RebasedHttpClient.h"
#include "host/RebasedWebViews.h"
#include "platform/desktop/AtspiBridge.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/DesktopAnalyticsClient.h"
#include "platform/desktop/DesktopDeviceRuntime.h"
#include "platform/desktop/DesktopDocumentSaver.h"
#include "platform/desktop/DesktopLocationSensor.h"
#include "platform/desktop/DesktopNotificationService.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/DesktopReachability.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/desktop/DetachedProcess.h"
#include "platform/desktop/HelperWebViewFactory.h"
#include "platform/desktop/LibnotifyPresenter.h"
#include "platform/desktop/ReminderAgentLauncher.h"
#include "platform/desktop/SqliteStoreProvider.h"

namespace host {

DesktopHost::DesktopHost(SDL_Window* window, const platform::DeviceProfile& profile,
                         std::optional<std::string> serviceBase) {
  // The callback keeps a pointer to this host. It records the code before it stops the loop, so
  // exitCode() is ready when the loop returns.
  device_ = std::make_unique<platform::DesktopDeviceRuntime>(window, profile, timers_, [this](int code) {
    exitCode_ = code;
    loop_.quit();
  });
  stores_ = std::make_unique<platform::SqliteStoreProvider>();
  http_ = std::make_unique<platform::CurlHttpClient>(loop_);
  platform::HttpClient* http = http_.get();
  std::optional<AddressRebase> rebase;
  if (serviceBase) {
    // Any answer of the probe counts, so the service's root stands in for it.
    rebase.emplace(std::vector<std::pair<std::string, std::string>>{
        {std::string(vlback::settings::API_URL), *serviceBase},
        {std::string(vlback::settings::PROBE_URL), *serviceBase}});
    rebasedHttp_ = std::make_unique<RebasedHttpClient>(*http_, *rebase);
    http = rebasedHttp_.get();
  }
  urls_ = std::make_unique<platform::DesktopUrlOpener>();
  // Takes the chosen client, not http_ itself, so that the connectivity probe is redirected as
  // well.
  reachability_ = std::make_unique<platform::DesktopReachability>(*http, loop_);
  location_ = std::make_unique<platform::DesktopLocationSensor>(timers_, profile);
  std::unique_ptr<platform::NotificationPresenter> presenter;
  if (profile.notifications) {
    presenter = std::make_unique<platform::LibnotifyPresenter>("Back pain", device_->applicationDirectory());
  } else {
    presenter = std::make_unique<NoNotificationPresenter>();
  }
  // The service and the launcher of the reminder agent get the same folder.
  const std::filesystem::path data = platform::DesktopPaths::dataFolder();
  notifications_ = std::make_unique<platform::DesktopNotificationService>(
      clock_, loop_, std::move(presenter), data,
      std::make_unique<platform::ReminderAgentLauncher>(
          platform::DetachedProcess::ownFolder() / platform::ReminderAgentLauncher::PROGRAM, data,
          platform::AutostartEntry::fileFor(platform::ReminderAgentLauncher::PROGRAM)));
  analytics_ = std::make_unique<platform::DesktopAnalyticsClient>();
  webViews_ = std::make_unique<platform::HelperWebViewFactory>(window, loop_);
  platform::WebViewFactory* webViews = webViews_.get();
  if (rebase) {
    rebasedWebViews_ = std::make_unique<RebasedWebViews>(*webViews_, *rebase);
    // Only the services see the wrapper; webViews() still returns the plain factory.
    webViews = rebasedWebViews_.get();
  }
  documents_ = std::make_unique<platform::DesktopDocumentSaver>();
  accessibility_ = std::make_unique<platform::AtspiBridge>(loop_, "Back pain");

  services_.clock = &clock_;
  services_.timers = &timers_;
  services_.loop = &loop_;
  services_.device = device_.get();
  services_.stores = stores_.get();
  services_.http = http;
  services_.urls = urls_.get();
  services_.reachability = reachability_.get();
  services_.location = location_.get();
  services_.notifications = notifications_.get();
  services_.analytics = analytics_.get();
  services_.webViews = webViews;
  services_.documents = documents_.get();
  services_.accessibility = accessibility_.get();
}

// Defined here because the header only declares the service types, and destroying a unique_ptr
// needs the complete type.
DesktopHost::~DesktopHost() = default;

}  // namespace host
