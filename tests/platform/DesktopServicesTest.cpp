// The smaller desktop services: addresses, location, reachability and the device.
#include <SDL.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/MainLoop.h"
#include "platform/ManualClock.h"
#include "platform/SystemClock.h"
#include "platform/TimerQueue.h"
#include "platform/desktop/DesktopAnalyticsClient.h"
#include "platform/desktop/DesktopDeviceRuntime.h"
#include "platform/desktop/DesktopLocationSensor.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/DesktopReachability.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/testing/FakeHttpClient.h"

using namespace platform;

namespace {

// Each member refers to the one before it, so the order of declaration matters for both
// construction and destruction.
struct VirtualLoop : ::testing::Test {
  ManualClock clock;
  TimerQueue timers{clock};
  MainLoop loop{timers};
};

}  // namespace

TEST(DesktopUrlOpener, OnlyAllowedAddressesReachTheDesktopAndItsFailuresAreReported) {
  std::vector<std::string> launched;
  // The launcher captures this by reference, so setting it to -1 later makes the next launch fail
  // without building a new opener.
  int result = 0;
  DesktopUrlOpener opener([&](const char* url) {
    launched.emplace_back(url);
    return result;
  });
  EXPECT_TRUE(opener.open("mailto:info@example.org").ok());
  EXPECT_FALSE(opener.open("file:///etc/passwd").ok());
  EXPECT_FALSE(opener.open("javascript:alert(1)").ok());
  result = -1;
  EXPECT_FALSE(opener.open("https://example.org/").ok());
  // The two refused addresses are absent, so they were stopped before the launcher. The failed
  // https launch is present, since it was attempted and then reported.
  EXPECT_EQ(launched, (std::vector<std::string>{"mailto:info@example.org", "https://example.org/"}));
}

TEST(DesktopAnalyticsClient, IsNotSupported) {
  DesktopAnalyticsClient client;
  EXPECT_FALSE(client.isSupported());
  // An unsupported client gives a null tracker, which callers have to expect.
  EXPECT_EQ(client.create("UA-1-1"), nullptr);
}

TEST_F(VirtualLoop, LocationFollowsTheProfile) {
  DeviceProfile profile;
  profile.location = DeviceProfile::Location::None;
  EXPECT_FALSE(DesktopLocationSensor(timers, profile).isSupported());

  profile.location = DeviceProfile::Location::Denied;
  DesktopLocationSensor denied(timers, profile);
  EXPECT_TRUE(denied.isSupported());
  EXPECT_FALSE(denied.permissionAllowed());
  // Subscribing to a denied sensor still yields a usable object, and it simply never receives a
  // fix.
  auto refused = denied.subscribe();
  int refusedUpdates = 0;
  refused->onUpdate = [&](const LocationFix&) { ++refusedUpdates; };

  // The same profile object changes while `denied` is still alive. The zero count at the end shows
  // that the earlier subscription gets no fixes even so.
  profile.location = DeviceProfile::Location::Position;
  profile.position = {51.5074, -0.1278};
  DesktopLocationSensor sensor(timers, profile);
  EXPECT_TRUE(sensor.permissionAllowed());
  auto subscription = sensor.subscribe();
  subscription->setRequestedUpdateInterval(3000);
  std::vector<std::int64_t> at;
  subscription->onUpdate = [&](const LocationFix& fix) {
    EXPECT_DOUBLE_EQ(fix.latitude, 51.5074);
    at.push_back(clock.monotonicMs());
    // The callback destroys its own subscription while it is running, which must be harmless and
    // must stop further fixes. Hence exactly two times are expected, the second 3000 ms after the
    // first, although the clock runs on to 20,000 ms.
    if (at.size() == 2) subscription.reset();
  };
  clock.advance(20'000);
  EXPECT_EQ(at, (std::vector<std::int64_t>{DesktopLocationSensor::FIRST_FIX_MS,
                                           DesktopLocationSensor::FIRST_FIX_MS + 3000}));
  EXPECT_EQ(refusedUpdates, 0);
}

TEST_F(VirtualLoop, AMonitorReportsWhetherItsProbeAnswered) {
  FakeHttpClient http(timers);
  DesktopReachability reachability(http, loop);
  // The probe answers with a redirect, and any such answer still counts as reachable; success with
  // 200 is not required.
  http.serve("https://probe.example/", "<html>", 301);
  std::vector<bool> reports;
  auto up = reachability.createMonitor("https://probe.example/");
  auto down = reachability.createMonitor("https://unreachable.example/");
  // Both monitors share one handler, so the order of `reports` shows which answered: true from the
  // first started, false from the second.
  up->onStatus = down->onStatus = [&](bool available) { reports.push_back(available); };
  up->start();
  down->start();
  loop.runFrame();
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  // Stopped before the frame that would have delivered the report, so the pending one must be
  // dropped.
  up->start();
  up->stop();
  loop.runFrame();
  EXPECT_EQ(reports.size(), 2u) << "a stopped monitor reports nothing";
}

// Brings the loopback link up inside a network namespace of its own, so that the
// machine's own network is left alone, and expects the change to be heard.
TEST(DesktopReachabilityNetlink, ALinkComingUpIsANetworkChange) {
  // The work happens in a child process because the namespace change would otherwise stay with the
  // test program. The child reports through its exit code, as failed expectations there would not
  // reach the parent's results. It leaves with _exit() so that the exit handlers and stream
  // buffers inherited from the parent are not run or flushed twice.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Must come before the reachability object is made, since a socket belongs to the network
    // namespace in which it was created. Code 77 tells the parent to skip.
    if (unshare(CLONE_NEWNET) != 0) _exit(77);
    SystemClock clock;
    TimerQueue timers(clock);
    MainLoop loop(timers);
    FakeHttpClient http(timers);
    DesktopReachability reachability(http, loop);
    if (!reachability.watching()) _exit(3);
    int changes = 0;
    auto watch = reachability.watchNetworkChanges([&] { ++changes; });
    // A frame before any change must report nothing, which rules out a notification for the
    // initial state.
    loop.runFrame();
    if (changes != 0) _exit(4);
    // This socket carries no traffic; it is only a handle for the interface ioctls.
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq request{};
    // The request starts zeroed and at most IFNAMSIZ - 1 characters are copied, so the name stays
    // terminated.
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    if (ioctl(fd, SIOCGIFFLAGS, &request) != 0) _exit(5);
    // The flags were read first so that setting IFF_UP leaves the others as they are.
    request.ifr_flags |= IFF_UP;
    if (ioctl(fd, SIOCSIFFLAGS, &request) != 0) _exit(6);
    close(fd);
    // The change arrives from the kernel in real time, so the loop polls for about a second at
    // most: 200 rounds of 5 ms.
    for (int i = 0; i < 200 && changes == 0; ++i) {
      loop.runFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The polling ends with the first frame that hears anything, so a count other than 1 means
    // silence or several calls in that frame.
    _exit(changes == 1 ? 0 : 7);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit code, so this is checked before the code is read.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no permission to make a network namespace here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "step that failed: " << WEXITSTATUS(status);
}

TEST_F(VirtualLoop, DeviceRuntimeReportsTheProfileAndTurnsOnRequest) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 320, 568, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  DeviceProfile phone;
  phone.resolution = {640, 1136};
  phone.dpi = 326;
  phone.manufacturer = "Maker iOS";
  phone.runtimeVersion = "IOS 3,9,0";
  // Declared outside the block because the exit callback writes to it.
  std::optional<int> exited;
  {
    // The block ends the runtime's life before the window it was given is destroyed and SDL's
    // video is shut down.
    DesktopDeviceRuntime device(window, phone, timers, [&](int code) { exited = code; });
    EXPECT_EQ(device.manufacturer(), "Maker iOS");
    EXPECT_EQ(device.stageSize().width, 640);
    EXPECT_EQ(device.fullScreenSize().height, 1136);
    int turns = 0;
    device.onOrientationChange = [&] { ++turns; };
    device.requestAspectRatio(AspectRatio::Landscape);
    EXPECT_EQ(turns, 0);
    // The turn waits in the timer queue. After it the 640 x 1136 stage is 1136 wide, while the
    // screen resolution keeps its width of 640.
    timers.fireDue();
    EXPECT_EQ(turns, 1);
    EXPECT_FALSE(isPortrait(device.orientation()));
    EXPECT_EQ(device.stageSize().width, 1136);
    EXPECT_EQ(device.screenResolution().width, 640);

    std::vector<std::string> events;
    device.onBackKey = [&] { events.push_back("back"); };
    device.onDeactivate = [&] { events.push_back("deactivate"); };
    device.onActivate = [&] { events.push_back("activate"); };
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(device.handleEvent(e));
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    // Losing focus and then being minimised are two window events but must give a single
    // deactivation. The restore that follows gives one activation.
    for (auto kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
      e.window.event = static_cast<Uint8>(kind);
      device.handleEvent(e);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"back", "deactivate", "activate"}));
    device.exit(0);
    // Exiting only calls the function passed in, so the process goes on and the code can be
    // checked.
    EXPECT_EQ(exited, 0);
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(DesktopPaths, TheDataFolderFollowsTheXdgRules) {
  const char* savedXdg = getenv("XDG_DATA_HOME");
  const char* savedHome = getenv("HOME");
  // Both values are copied before the first setenv(), which may invalidate the pointers. The
  // pointers then only tell whether each variable was set.
  const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
  setenv("HOME", "/home/someone", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(DesktopPaths::dataFolder(), "/data/xdg/vlback");
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  // With the relative path ignored, the folder is built from HOME, the same result that an unset
  // variable leads to below.
  EXPECT_EQ(DesktopPaths::dataFolder(), "/home/someone/.local/share/vlback");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DesktopPaths::logFile("other"), "/home/someone/.local/share/other/debug.log");
  savedXdg ? setenv("XDG_DATA_HOME", xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}
