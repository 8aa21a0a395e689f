// The web view helper against a server of hostile pages, under a private X server and a
// temporary HOME: the view shows the map's own pages and nothing else, fetches nothing
// from another address, writes nothing outside the application's cache folder (and
// that only privately), and a web process that ends is reported and can load again.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "SampleServer.h"
#include "app/AppFixture.h"
#include "app/Model.h"
#include "app/XvfbDisplay.h"
#include "app/screens/Practitioner.h"
#include "harness/DisplayInspector.h"
#include "harness/SampleServiceAnswers.h"
#include "platform/Log.h"
#include "platform/desktop/HelperWebView.h"
#include "platform/desktop/HelperWebViewFactory.h"

#ifdef VL_WEBVIEW_HELPER

namespace {

namespace fs = std::filesystem;

// A server on a free loopback port that answers from a table and records every path
// asked for.
class RecordingServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  explicit RecordingServer(std::map<std::string, Handler> routes) : routes_(std::move(routes)) {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      {
        std::lock_guard lock(mutex_);
        paths_.push_back(request.path);
      }
      const auto route = routes_.find(request.path);
      if (route == routes_.end()) {
        response.status = 404;
        return;
      }
      route->second(request, response);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~RecordingServer() {
    server_.stop();
    thread_.join();
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> paths() {
    std::lock_guard lock(mutex_);
    return paths_;
  }

 private:
  std::map<std::string, Handler> routes_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::vector<std::string> paths_;
};

RecordingServer::Handler html(std::string body) {
  return [body](const httplib::Request&, httplib::Response& response) {
    response.set_content("<!doctype html><html><body>" + body + "</body></html>", "text/html");
  };
}

RecordingServer::Handler redirect(std::string to) {
  return [to](const httplib::Request&, httplib::Response& response) {
    response.status = 302;
    response.set_header("Location", to);
  };
}

RecordingServer::Handler attachment() {
  return [](const httplib::Request&, httplib::Response& response) {
    response.set_header("Content-Disposition", "attachment; filename=\"evil.sh\"");
    response.set_content("#!/bin/sh\necho owned\n", "text/plain");
  };
}

// Sets a variable, or clears it, for the test's life.
struct ScopedEnv {
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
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

// A temporary HOME with the application's cache folder inside it, and no XDG folder set
// elsewhere, so that whatever the helper writes by any default lands here.
struct TemporaryHome {
  TemporaryHome()
      : path(fs::temp_directory_path() / ("vlback-webview-home-" + std::to_string(::getpid()))),
        env{{"HOME", path.string()},
            {"XDG_CACHE_HOME", std::nullopt},
            {"XDG_DATA_HOME", std::nullopt},
            {"XDG_CONFIG_HOME", std::nullopt},
            {"XDG_STATE_HOME", std::nullopt}} {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TemporaryHome() { fs::remove_all(path); }

  fs::path cache() const { return path / ".cache" / "vlback"; }

  // What the helper left: a file anywhere but the cache folder, or an entry in it that
  // others could read.
  std::vector<std::string> strayFiles() const {
    std::vector<std::string> stray;
    for (auto it = fs::recursive_directory_iterator(path); it != fs::recursive_directory_iterator(); ++it) {
      const fs::path& p = it->path();
      const std::string relative = fs::relative(p, path).string();
      const bool inCache = relative.rfind(".cache/vlback", 0) == 0;
      struct stat info {};
      if (::lstat(p.c_str(), &info) != 0) continue;
      const auto mode = info.st_mode & 07777;
      if (S_ISDIR(info.st_mode)) {
        // The folders on the way to the cache folder are made by the helper too.
        if ((inCache || relative == ".cache") && mode != 0700)
          stray.push_back(relative + " mode " + std::to_string(mode));
        if (!inCache && relative != ".cache") stray.push_back(relative + "/");
      } else if (!inCache) {
        stray.push_back(relative);
      } else if ((mode & 077) != 0) {
        stray.push_back(relative + " mode " + std::to_string(mode));
      }
    }
    return stray;
  }

  fs::path path;
  ScopedEnv env[5];
};

// Virtual time for the application, real time for the helper.
bool pump(platform::MainLoop& loop, const std::function<bool()>& done, int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!done() && std::chrono::steady_clock::now() < end) {
    loop.runFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

// The helper's web process: the child of the helper that WebKit names so.
pid_t webProcessOf(pid_t helper) {
  std::ifstream children("/proc/" + std::to_string(helper) + "/task/" + std::to_string(helper) + "/children");
  pid_t child = 0;
  while (children >> child) {
    std::ifstream comm("/proc/" + std::to_string(child) + "/comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind("WebKitWebProces", 0) == 0) return child;
  }
  return 0;
}

}  // namespace

TEST(WebViewPolicy, HostilePagesLoadNothingElseAndLeaveNoFiles) {
  XvfbDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "no Xvfb to run the web view on";
  const ScopedEnv displayEnv{"DISPLAY", display.name()};
  TemporaryHome home;

  // Another origin: the same host on another port.
  RecordingServer other({{"/page", html("<h1>elsewhere</h1>")}, {"/file.bin", attachment()}});
  const std::string away = other.base();
  RecordingServer map({
      {"/map", html("<h1>map</h1>")},
      {"/inner", html("<p>inner</p>")},
      {"/file.bin", attachment()},
      {"/attachment-iframe", html("<iframe src=\"/file.bin\"></iframe>")},
      {"/other-attachment-iframe", html("<iframe src=\"" + away + "/file.bin\"></iframe>")},
      {"/script-iframe", html("<script>var f = document.createElement('iframe'); f.src = '" + away +
                              "/page'; document.body.appendChild(f);</script>")},
      {"/other-scheme-iframes", html("<iframe src=\"data:text/html,<p>data</p>\"></iframe><iframe "
                                     "src=\"file:///etc/passwd\"></iframe>")},
      {"/frame-leaves", html("<iframe src=\"/inner\" onload=\"this.onload = null; this.src = '" + away +
                             "/page'\"></iframe>")},
      {"/redirect-other", redirect(away + "/file.bin")},
      {"/redirect-data", redirect("data:text/html,<h1>data</h1>")},
      {"/redirect-file", redirect("file:///etc/passwd")},
      {"/meta-refresh", html("<meta http-equiv=\"refresh\" content=\"0; url=" + away + "/page\">")},
      {"/timer", html("<script>setTimeout(function () { location = '" + away + "/page'; }, 50);</script>")},
      {"/window-open", html("<script>window.open('" + away + "/page'); window.open('/inner');</script>")},
      {"/same-origin-timer", html("<script>setTimeout(function () { location = '/inner'; }, 50);</script>")},
  });

  LaunchedApp app("iphone5");
  std::vector<std::string> logged;
  auto sink =
      platform::Log::addSink([&](platform::LogLevel, std::string_view line) { logged.emplace_back(line); });
  platform::MainLoop& loop = app.fake.loop;
  platform::HelperWebViewFactory factory(0ul, loop, VL_WEBVIEW_HELPER);
  auto made = factory.create();
  ASSERT_TRUE(made);
  auto& view = static_cast<platform::HelperWebView&>(*made);
  std::vector<std::string> errors;
  std::vector<std::string> crashes;
  std::vector<std::string> asked;
  std::set<std::string> shown;
  view.onError = [&](const std::string& message) { errors.push_back(message); };
  view.onCrash = [&](const std::string& why) { crashes.push_back(why); };
  view.onNavigation = [&](const std::string& url) {
    asked.push_back(url);
    return false;
  };
  view.setRect({0, 0, 640, 800});
  ASSERT_TRUE(pump(
      loop, [&] { return view.ready() || !errors.empty(); }, 20000))
      << (errors.empty() ? "" : errors.front());
  ASSERT_TRUE(errors.empty()) << errors.front();

  const auto visit = [&](const std::string& path, bool loads) {
    const std::string address = map.base() + path + "?latlong=51.2,-0.6&postcode=QX9%204ZZ";
    view.load(address);
    if (loads) {
      EXPECT_TRUE(pump(
          loop, [&] { return view.loaded() == address; }, 20000))
          << path;
    }
    // Time for timers, refreshes and frames to try what they try.
    pump(
        loop,
        [&] {
          shown.insert(view.loaded());
          return false;
        },
        1200);
  };
  visit("/map", true);
  for (const char* path :
       {"/attachment-iframe", "/other-attachment-iframe", "/script-iframe", "/other-scheme-iframes",
        "/frame-leaves", "/meta-refresh", "/timer", "/window-open", "/same-origin-timer"})
    visit(path, true);
  for (const char* path : {"/redirect-other", "/redirect-data"}) visit(path, false);
  EXPECT_TRUE(crashes.empty()) << crashes.front();
  // WebKit ends the web process that is redirected to a file: it is reported, and the
  // view loads again.
  visit("/redirect-file", false);
  EXPECT_LE(crashes.size(), 1u);
  visit("/map", true);

  EXPECT_TRUE(other.paths().empty()) << other.paths().front();
  for (const std::string& path : map.paths()) {
    EXPECT_TRUE(path != "/page") << path;
  }
  for (const std::string& page : shown) {
    EXPECT_TRUE(page.empty() || page.rfind(map.base() + "/", 0) == 0) << page;
    EXPECT_EQ(page.find("/inner"), std::string::npos) << page;
  }
  // The only page of another address that began to show (a redirect to data:, which
  // WebKit puts to no decision) gave way at once to an empty page of the map's origin.
  const std::vector<std::string>& committed = view.committed();
  ASSERT_FALSE(committed.empty());
  for (std::size_t i = 0; i < committed.size(); ++i) {
    EXPECT_EQ(committed[i].find("/inner"), std::string::npos) << committed[i];
    if (committed[i].rfind(map.base() + "/", 0) == 0) continue;
    EXPECT_EQ(committed[i].rfind("data:", 0), 0u) << committed[i];
    ASSERT_LT(i + 1, committed.size());
    EXPECT_EQ(committed[i + 1], map.base() + "/");
  }
  // What stayed within the map's origin and was not the page's own was put to the
  // application; nothing else was.
  // (A window the page opens by itself is not even asked for.)
  EXPECT_EQ(asked, std::vector<std::string>{map.base() + "/inner"});
  for (const char* refused : {"/file.bin", "/page"})
    EXPECT_TRUE(std::any_of(view.refused().begin(), view.refused().end(), [&](const std::string& url) {
      return url == away + refused;
    })) << refused;

  // A web process that ends is reported, and the view loads again.
  const pid_t web = webProcessOf(view.pid());
  ASSERT_GT(web, 0);
  ASSERT_EQ(::kill(web, SIGKILL), 0);
  const std::size_t before = crashes.size();
  ASSERT_TRUE(pump(
      loop, [&] { return crashes.size() > before; }, 20000));
  const std::string again = map.base() + "/map?again";
  view.load(again);
  EXPECT_TRUE(pump(
      loop, [&] { return view.loaded() == again; }, 20000));

  // Every address was loaded with a position and a postcode; the log quotes none.
  ASSERT_FALSE(logged.empty());
  for (const std::string& line : logged) {
    for (const char* secret : {"latlong", "51.2", "QX9", "postcode="})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
  made.reset();
  EXPECT_EQ(home.strayFiles(), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(home.path / "Downloads"));
}

TEST(WebViewPolicy, AWebProcessThatEndsLeavesTheMapsFailureTextAndTheMapLoadsAgain) {
  XvfbDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "no Xvfb to run the web view on";
  const ScopedEnv displayEnv{"DISPLAY", display.name()};
  TemporaryHome home;
  backend::SampleServer server;
  ASSERT_GT(server.start(0), 0);

  LaunchedApp app("iphone5");
  const std::string appBase(vlback::settings::API_URL);
  harness::answerWithSampleService(app.fake.http);
  // The application knows the service by its release address; the page comes from the
  // sample service, so the map address is rewritten on its way to the helper.
  struct Rebased final : platform::WebViewFactory {
    Rebased(platform::WebViewFactory& inner, std::string from, std::string to)
        : inner(inner), from(std::move(from)), to(std::move(to)) {}
    struct View final : platform::WebView {
      View(Rebased& owner, std::unique_ptr<platform::WebView> helper)
          : owner(owner), helper(std::move(helper)) {
        owner.current = this;
        this->helper->onCrash = [this](const std::string& why) {
          if (auto listener = onCrash) listener(why);
        };
      }
      ~View() override {
        if (owner.current == this) owner.current = nullptr;
      }
      void setRect(const platform::ViewRect& rect) override { helper->setRect(rect); }
      void load(const std::string& url) override {
        owner.loads.push_back(url);
        helper->load(owner.to + url.substr(owner.from.size()));
      }
      Rebased& owner;
      std::unique_ptr<platform::WebView> helper;
    };
    bool isSupported() const override { return inner.isSupported(); }
    std::unique_ptr<platform::WebView> create() override {
      auto made = inner.create();
      return made ? std::make_unique<View>(*this, std::move(made)) : nullptr;
    }
    platform::WebViewFactory& inner;
    std::string from;
    std::string to;
    View* current = nullptr;
    std::vector<std::string> loads;
  };
  platform::HelperWebViewFactory helpers(0ul, app.fake.loop, VL_WEBVIEW_HELPER);
  Rebased views(helpers, appBase, server.baseUrl());
  app.fake.services().webViews = &views;
  app.launchToFirstScreen();
  vlback::Model& model = vlback::Model::getInstance();
  model.practitionersListMode = false;
  model.selectedPostcode = "LS1 4AB";
  app.main().nav->showScreen(std::string(vlback::Main::PRACTITIONER));
  const auto helper = [&]() -> platform::HelperWebView* {
    return views.current ? static_cast<platform::HelperWebView*>(views.current->helper.get()) : nullptr;
  };
  const auto step = [&](const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
      app.fake.advance(16);
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return done();
  };
  const auto tree = [&] {
    std::ostringstream out;
    harness::DisplayInspector().writeTree(app.main(), out);
    return out.str();
  };
  // The map as the search options leave it: a postcode and no results yet.
  ASSERT_TRUE(step([&] { return app.shown() == vlback::Main::PRACTITIONER; }, 5));
  auto* screen = dynamic_cast<vlback::Practitioner*>(app.main().nav->activeScreen());
  ASSERT_TRUE(screen);
  screen->createMapView();
  ASSERT_TRUE(step([&] { return helper() && !helper()->loaded().empty(); }, 30));

  const pid_t web = webProcessOf(helper()->pid());
  ASSERT_GT(web, 0);
  ASSERT_EQ(::kill(web, SIGKILL), 0);
  ASSERT_TRUE(step([&] { return views.current == nullptr; }, 20));
  EXPECT_NE(tree().find(vlback::Practitioner::MAP_STOPPED), std::string::npos) << tree();

  // The switch to the list and back loads the map afresh.
  screen->createListView();
  screen->createMapView();
  ASSERT_TRUE(step([&] { return helper() && !helper()->loaded().empty(); }, 30));
  EXPECT_EQ(views.loads.size(), 2u);
  EXPECT_EQ(tree().find(vlback::Practitioner::MAP_STOPPED), std::string::npos);
  // The view goes before the factory that wraps it.
  screen->clearWebView();
}

#endif
