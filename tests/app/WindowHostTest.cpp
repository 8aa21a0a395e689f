#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A folder of this run's own: builds and runs of the tests may share the machine.
std::filesystem::path freshFolder(const char* name) {
  std::string folder = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  return mkdtemp(folder.data()) ? std::filesystem::path(folder) : std::filesystem::path();
}

}  // namespace

// The window host, as a whole process, on the offscreen video driver: it draws the first
// screen and ends with status 0, keeping its data in the folder it is given.
TEST(WindowHost, ExitsWithSuccessAfterTheFirstScreenIsDrawn) {
  const std::filesystem::path data = freshFolder("vlback-window");
  ASSERT_FALSE(data.empty());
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
  std::filesystem::remove_all(data);
}

// The window host's own debug log: private whatever the umask, in a data folder made
// private even when it was there with wider rights, at info level in release builds.
TEST(WindowHost, KeepsItsLogPrivateAndAtTheBuildsLevel) {
  const std::filesystem::path data = freshFolder("vlback-window-log");
  ASSERT_FALSE(data.empty());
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
  std::filesystem::remove_all(data);
}
