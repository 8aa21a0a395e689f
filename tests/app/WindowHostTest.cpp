#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The window host, as a whole process, on the offscreen video driver: it draws the first
// screen and ends with status 0, keeping its data in the folder it is given.
TEST(WindowHost, ExitsWithSuccessAfterTheFirstScreenIsDrawn) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "vlback-window-test";
  std::filesystem::remove_all(data);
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
