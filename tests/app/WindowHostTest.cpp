#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempFolder.h"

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
