// The desktop's web view helper under a private X server, with the application on its
// doubles and the sample service on a free loopback port: the map page loads inside the
// application's window over the content rectangle, a navigation the page starts is
// reported and cancelled, and the application opens that practitioner.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "SampleServer.h"
#include "app/AppFixture.h"
#include "app/Model.h"
#include "app/X11Window.h"
#include "app/XvfbDisplay.h"
#include "harness/SampleServiceAnswers.h"
#include "platform/desktop/HelperWebView.h"
#include "platform/desktop/HelperWebViewFactory.h"

#ifdef VL_WEBVIEW_HELPER

namespace {

// The application knows the service by its release address; the helper's page comes
// from the sample service on another. Addresses are rewritten on the way in and out.
class RebasedWebViews final : public platform::WebViewFactory {
 public:
  RebasedWebViews(platform::WebViewFactory& inner, std::string appBase, std::string serviceBase)
      : inner_(inner), appBase_(std::move(appBase)), serviceBase_(std::move(serviceBase)) {}

  class View final : public platform::WebView {
   public:
    View(RebasedWebViews& owner, std::unique_ptr<platform::WebView> inner)
        : owner_(owner), inner_(std::move(inner)) {
      owner_.current = this;
      inner_->onNavigation = [this](const std::string& url) {
        // The listener may dispose of this view: only the owner is used after it.
        RebasedWebViews& owner = owner_;
        std::string seen = url;
        if (seen.rfind(owner.serviceBase_, 0) == 0)
          seen = owner.appBase_ + seen.substr(owner.serviceBase_.size());
        owner.reported.push_back(seen);
        auto listener = onNavigation;
        const bool allowed = !listener || listener(seen);
        owner.allowed.push_back(allowed);
        return allowed;
      };
      inner_->onError = [this](const std::string& message) {
        owner_.errors.push_back(message);
        if (auto listener = onError) listener(message);
      };
    }
    ~View() override {
      if (owner_.current == this) owner_.current = nullptr;
    }
    void setRect(const platform::ViewRect& rect) override { inner_->setRect(rect); }
    void load(const std::string& url) override {
      std::string real = url;
      if (real.rfind(owner_.appBase_, 0) == 0)
        real = owner_.serviceBase_ + real.substr(owner_.appBase_.size());
      inner_->load(real);
    }
    platform::HelperWebView& helper() { return static_cast<platform::HelperWebView&>(*inner_); }

   private:
    RebasedWebViews& owner_;
    std::unique_ptr<platform::WebView> inner_;
  };

  bool isSupported() const override { return inner_.isSupported(); }
  std::unique_ptr<platform::WebView> create() override {
    auto view = inner_.create();
    if (!view) return nullptr;
    return std::make_unique<View>(*this, std::move(view));
  }

  View* current = nullptr;
  std::vector<std::string> reported;
  std::vector<bool> allowed;
  std::vector<std::string> errors;

 private:
  platform::WebViewFactory& inner_;
  std::string appBase_;
  std::string serviceBase_;
};

// Sets a variable for the test's life.
struct ScopedEnv {
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(WebViewHelper, MapPagePickIsCancelledAndOpensThePractitioner) {
  XvfbDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "no Xvfb to run the web view on";
  const auto scratch =
      std::filesystem::temp_directory_path() / ("vlback-webview-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  // The helper's caches (Mesa's shaders, WebKit's own) stay in the scratch folder.
  const ScopedEnv env[] = {{"DISPLAY", display.name()},
                           {"XDG_CACHE_HOME", (scratch / "cache").string()},
                           {"XDG_DATA_HOME", (scratch / "data").string()},
                           {"XDG_CONFIG_HOME", (scratch / "config").string()}};
  X11Window window(display.name(), 640, 1136);
  ASSERT_TRUE(window.valid());

  backend::SampleServer server;
  ASSERT_GT(server.start(0), 0);
  LaunchedApp app("iphone5");
  const std::string appBase(vlback::settings::API_URL);
  harness::answerWithSampleService(app.fake.http);
  platform::HelperWebViewFactory helpers(window.id(), app.fake.loop, VL_WEBVIEW_HELPER);
  RebasedWebViews views(helpers, appBase, server.baseUrl());
  app.fake.services().webViews = &views;

  app.launchToFirstScreen();
  vlback::Model& model = vlback::Model::getInstance();
  model.practitionersListMode = false;
  app.main().nav->showScreen(std::string(vlback::Main::PRACTITIONER));
  // Virtual time for the application, real time for the helper.
  const auto pump = [&](const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
      app.fake.advance(16);
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return done();
  };
  ASSERT_TRUE(pump([&] { return views.current && !views.current->helper().loaded().empty(); }, 30))
      << (views.errors.empty() ? "" : views.errors.front());
  EXPECT_EQ(views.current->helper().loaded().rfind(server.baseUrl() + "practitioners.php?latlong=", 0), 0u)
      << views.current->helper().loaded();
  EXPECT_TRUE(views.reported.empty());
  ASSERT_TRUE(model.practitioners_arr && !model.practitioners_arr->empty());

  // Inside the application's window, over the content rectangle (below the switch,
  // above the footer).
  const auto placed = window.firstChild();
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->x, 0);
  EXPECT_EQ(placed->y, 225);
  EXPECT_EQ(placed->width, 640);
  EXPECT_EQ(placed->height, 801);

  // What the page shows, for a person to look at.
  const std::string shot = std::string(VL_BINARY_DIR) + "/tests/webview-map.png";
  views.current->helper().requestSnapshot(shot);
  ASSERT_TRUE(pump([&] { return views.current->helper().snapshot() == shot; }, 10));
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);

  // The page itself goes to its first practitioner, as its script would.
  views.current->helper().runScript("location.href = document.querySelector('a').getAttribute('href');");
  ASSERT_TRUE(pump([&] { return app.shown() == vlback::Main::PRACTITIONER_DETAIL; }, 20));
  ASSERT_EQ(views.reported.size(), 1u);
  EXPECT_EQ(views.reported[0].rfind(appBase + "practitioners.php%7B%22uid%22%3A", 0), 0u)
      << views.reported[0];
  EXPECT_FALSE(views.allowed[0]);
  ASSERT_TRUE(model.selectedPractitioner);
  EXPECT_EQ(views.reported[0], appBase + "practitioners.php%7B%22uid%22%3A" +
                                   std::to_string(model.selectedPractitioner->id) + "%7D");
  // The web view went with the map.
  EXPECT_EQ(views.current, nullptr);
  std::filesystem::remove_all(scratch);
}

TEST(WebViewHelper, WithoutADisplayTheMapStaysEmptyAndTheLogSaysWhy) {
  const ScopedEnv noDisplay{"DISPLAY", ":99999"};
  const auto scratch =
      std::filesystem::temp_directory_path() / ("vlback-webview-nodisplay-" + std::to_string(::getpid()));
  const ScopedEnv cache{"XDG_CACHE_HOME", scratch.string()};
  LaunchedApp app("iphone5");
  platform::HelperWebViewFactory helpers(0ul, app.fake.loop, VL_WEBVIEW_HELPER);
  auto view = helpers.create();
  ASSERT_TRUE(view);
  std::vector<std::string> errors;
  view->onError = [&](const std::string& message) { errors.push_back(message); };
  view->load("http://127.0.0.1:1/");
  for (int i = 0; i < 500 && errors.empty(); ++i) {
    app.fake.loop.runFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(), "no X11 display for the web view");
  std::filesystem::remove_all(scratch);
}

TEST(WebViewHelper, AMissingHelperMakesNoView) {
  LaunchedApp app("iphone5");
  platform::HelperWebViewFactory helpers(0ul, app.fake.loop, "/nonexistent/vlback-webview");
  EXPECT_FALSE(helpers.isSupported());
  EXPECT_EQ(helpers.create(), nullptr);
}

#endif
