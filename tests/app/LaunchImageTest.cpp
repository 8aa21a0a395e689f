#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/AppFixture.h"
#include "engine/Engine.h"
#include "engine/Image.h"

namespace {

namespace fs = std::filesystem;

// The launch image that the iphone5 profile shows, copied into an application directory of
// its own in the forms that a case names.
struct LaunchDirectory {
  fs::path dir;

  explicit LaunchDirectory(const std::string& tag) {
    dir = fs::temp_directory_path() / ("vlback-launch-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~LaunchDirectory() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  void copy(const char* file) const { fs::copy_file(fs::path(VL_BINARY_DIR) / "bin" / file, dir / file); }
  void write(const char* file, const std::string& bytes) const {
    std::ofstream(dir / file, std::ios::binary) << bytes;
  }
};

struct FirstFrame {
  bool shown = false;
  engine::Bitmap frame;
};

// Launches with the given application directory and draws the first frame, then lets the
// load complete: the launch goes on whatever the directory holds.
FirstFrame launchFrom(const fs::path& dir) {
  LaunchedApp launched("iphone5");
  launched.fake.device.setApplicationDirectory(dir);
  EXPECT_TRUE(launched.app.launch().ok());
  launched.fake.runFrame();
  FirstFrame out;
  for (std::size_t i = 0; i < launched.app.engine().stage().numChildren(); ++i) {
    if (dynamic_cast<const engine::Image*>(&launched.app.engine().stage().childAt(i))) out.shown = true;
  }
  auto frame = launched.app.engine().renderer().readFrame();
  EXPECT_TRUE(frame.ok());
  if (frame) out.frame = std::move(frame).value();
  launched.fake.advance(0);
  EXPECT_NE(launched.app.root(), nullptr);
  return out;
}

}  // namespace

TEST(LaunchImage, PackedCopyShowsWhatThePngShowsAndThePngCoversForItsFaults) {
  LaunchDirectory pngOnly("png");
  pngOnly.copy("Default-568h@2x.png");
  const FirstFrame reference = launchFrom(pngOnly.dir);
  ASSERT_TRUE(reference.shown);

  struct Case {
    const char* name;
    bool png;
    bool packed;
    const char* corruptPacked;
  };
  for (const Case& c : {Case{"both", true, true, nullptr}, Case{"packed only", false, true, nullptr},
                        Case{"corrupt packed", true, false, "VLPK\x01 not an image"},
                        Case{"empty packed", true, false, ""}}) {
    SCOPED_TRACE(c.name);
    LaunchDirectory dir("case");
    if (c.png) dir.copy("Default-568h@2x.png");
    if (c.packed) dir.copy("Default-568h@2x.vlpk");
    if (c.corruptPacked) dir.write("Default-568h@2x.vlpk", c.corruptPacked);
    const FirstFrame got = launchFrom(dir.dir);
    EXPECT_TRUE(got.shown);
    EXPECT_EQ(got.frame.width, reference.frame.width);
    EXPECT_EQ(got.frame.height, reference.frame.height);
    EXPECT_TRUE(got.frame.pixels == reference.frame.pixels);
  }
}

TEST(LaunchImage, MissingOrUnreadableFilesAreSkippedAndTheLaunchGoesOn) {
  LaunchDirectory empty("empty");
  EXPECT_FALSE(launchFrom(empty.dir).shown);
  LaunchDirectory broken("broken");
  broken.write("Default-568h@2x.png", "not a png");
  broken.write("Default-568h@2x.vlpk", "not packed");
  EXPECT_FALSE(launchFrom(broken.dir).shown);
}
