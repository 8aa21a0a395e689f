#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/X11Client.h"
#include "app/XvfbDisplay.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

// How often the process's main thread has given up the processor so far.
long contextSwitches(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
  long total = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
      total += std::stol(line.substr(line.find(':') + 1));
  }
  return total;
}

// Waits up to maxMs for the child to end; its exit status, or -1 while it runs on.
int awaitExit(pid_t pid, int maxMs) {
  for (int waited = 0; waited <= maxMs; waited += 20) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

// The application as a whole process in a window on `display`, emulating `device`.
pid_t startOnDisplay(const XvfbDisplay& display, const testing_support::TempFolder& folder,
                     const char* device) {
  std::vector<std::string> settings = {"DISPLAY=" + display.name(),
                                       "SDL_VIDEODRIVER=x11",
                                       "SDL_RENDER_DRIVER=software",
                                       "XDG_DATA_HOME=" + folder.path().string(),
                                       "XDG_CACHE_HOME=" + folder.path().string(),
                                       "DBUS_SESSION_BUS_ADDRESS=disabled:"};
  std::vector<char*> env;
  for (std::string& setting : settings) env.push_back(setting.data());
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    const bool replaced = std::any_of(settings.begin(), settings.end(), [&](const std::string& s) {
      return entry.substr(0, entry.find('=')) == std::string_view(s).substr(0, s.find('='));
    });
    if (!replaced) env.push_back(*e);
  }
  env.push_back(nullptr);
  std::string program = std::string(VL_BINARY_DIR) + "/bin/vlback";
  std::vector<char*> argv = {program.data(), const_cast<char*>("--device"), const_cast<char*>(device),
                             nullptr};
  pid_t pid = -1;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), env.data()) != 0) return -1;
  return pid;
}

// The application's window once it appears (within ten seconds); none, and the
// application ended, when it does not.
std::optional<unsigned long> awaitWindow(X11Client& client, pid_t pid) {
  std::optional<unsigned long> window;
  for (int i = 0; i < 500 && !window; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    window = client.findWindow("Back pain");
  }
  if (!window) ::kill(pid, SIGKILL);
  return window;
}

}  // namespace

// The window host, as a whole process, on the offscreen video driver: it draws the first
// screen and ends with status 0, keeping its data in the folder it is given.
TEST(WindowHost, ExitsWithSuccessAfterTheFirstScreenIsDrawn) {
  const testing_support::TempFolder folder("vlback-window");
  ASSERT_TRUE(folder.ok());
  const std::filesystem::path& data = folder.path();
  for (const char* device : {"desktop", "ipad", "android-small"}) {
    SCOPED_TRACE(device);
    const std::string command = "XDG_DATA_HOME=" + data.string() + " XDG_CACHE_HOME=" + data.string() +
                                " SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software " +
                                "SDL_FRAMEBUFFER_ACCELERATION=0 timeout 20 " + VL_BINARY_DIR +
                                "/bin/vlback --device " + device + " --exit-after-first-frame 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  EXPECT_NE(std::system((std::string(VL_BINARY_DIR) + "/bin/vlback --device nokia 2>/dev/null").c_str()), 0);
}

// The window host's own debug log: private whatever the umask, in a data folder made
// private even when it was there with wider rights, at info level in release builds.
TEST(WindowHost, KeepsItsLogPrivateAndAtTheBuildsLevel) {
  const testing_support::TempFolder temp("vlback-window-log");
  ASSERT_TRUE(temp.ok());
  const std::filesystem::path& data = temp.path();
  std::filesystem::create_directories(data / "vlback");
  std::filesystem::permissions(data / "vlback", std::filesystem::perms::all);
  const std::string command = "umask 000; XDG_DATA_HOME=" + data.string() +
                              " XDG_CACHE_HOME=" + data.string() +
                              " SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software " +
                              "SDL_FRAMEBUFFER_ACCELERATION=0 timeout 20 " + VL_BINARY_DIR +
                              "/bin/vlback --exit-after-first-frame 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  using std::filesystem::perms;
  const auto folder = std::filesystem::status(data / "vlback").permissions();
  EXPECT_EQ(folder & perms::all, perms::owner_all);
  const auto log = data / "vlback" / "debug.log";
  ASSERT_TRUE(std::filesystem::exists(log));
  EXPECT_EQ(std::filesystem::status(log).permissions() & perms::all, perms::owner_read | perms::owner_write);
  std::ifstream in(log);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(text.find("[info] "), std::string::npos) << text;
#ifdef NDEBUG
  EXPECT_EQ(text.find("[debug] "), std::string::npos) << text;
#endif
}

// The real window on a private X server, left alone on its first screen: its main thread
// sleeps (it is not scheduled once in a second, where a loop polling each frame would be
// sixty times), and the close request that comes over the display connection wakes it,
// so it ends at once and with success.
TEST(WindowHost, SleepsWhenLeftAloneAndWakesForTheWindowsClose) {
  XvfbDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "no Xvfb here";
  const testing_support::TempFolder folder("vlback-x11");
  ASSERT_TRUE(folder.ok());
  const pid_t pid = startOnDisplay(display, folder, "iphone5");
  ASSERT_GT(pid, 0);

  X11Client client(display.name());
  ASSERT_TRUE(client.connected());
  const std::optional<unsigned long> window = awaitWindow(client, pid);
  ASSERT_TRUE(window) << "no window appeared";
  // The launch image, the load and the first screen's arrival are over well within this.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const long before = contextSwitches(pid);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long during = contextSwitches(pid) - before;
  EXPECT_LE(during, 3) << "the loop turned while nothing happened";

  ASSERT_TRUE(client.requestClose(*window));
  const int status = awaitExit(pid, 3000);
  if (status == -1) {
    ::kill(pid, SIGKILL);
    awaitExit(pid, 3000);
  }
  EXPECT_EQ(status, 0) << "the close request did not end the sleeping application";
}

// On a 1280 × 1024 screen, which holds the desktop profile's 640 × 960 whole, the window
// opens at exactly that size: scaled to fit only where the screen cannot hold it.
TEST(WindowHost, OpensAtTheProfilesSizeWhereTheScreenHoldsIt) {
  XvfbDisplay display("1280x1024x24");
  if (display.name().empty()) GTEST_SKIP() << "no Xvfb here";
  const testing_support::TempFolder folder("vlback-x11-size");
  ASSERT_TRUE(folder.ok());
  const pid_t pid = startOnDisplay(display, folder, "desktop");
  ASSERT_GT(pid, 0);
  X11Client client(display.name());
  ASSERT_TRUE(client.connected());
  const std::optional<unsigned long> window = awaitWindow(client, pid);
  ASSERT_TRUE(window) << "no window appeared";
  const auto size = client.size(*window);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->first, 640);
  EXPECT_EQ(size->second, 960);
  ASSERT_TRUE(client.requestClose(*window));
  if (awaitExit(pid, 5000) == -1) {
    ::kill(pid, SIGKILL);
    awaitExit(pid, 3000);
  }
}
