#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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

TEST(LaunchImage, ThePackedImageBesideTheProgramIsShownUntilTheLoadCompletes) {
  LaunchDirectory packed("packed");
  packed.copy("Default-568h@2x.vlpk");
  const FirstFrame got = launchFrom(packed.dir);
  ASSERT_TRUE(got.shown);
  // The picture is drawn, not the bare stage colour.
  const std::size_t pixels = got.frame.pixels.size() / 4;
  std::size_t unlikeFirst = 0;
  for (std::size_t i = 1; i < pixels; ++i) {
    if (!std::equal(&got.frame.pixels[i * 4], &got.frame.pixels[i * 4] + 4, &got.frame.pixels[0]))
      ++unlikeFirst;
  }
  EXPECT_GT(unlikeFirst, pixels / 10);
}

// The packed form is the one stored form: a PNG of the name is not read.
TEST(LaunchImage, MissingOrUnreadableFilesAreSkippedAndTheLaunchGoesOn) {
  struct Case {
    const char* name;
    const char* file;
    const char* bytes;
  };
  for (const Case& c : {Case{"nothing", nullptr, nullptr}, Case{"a PNG only", "Default-568h@2x.png", nullptr},
                        Case{"not packed", "Default-568h@2x.vlpk", "not packed"},
                        Case{"a retired version", "Default-568h@2x.vlpk", "VLPK\x01\0\0\0 not an image"},
                        Case{"empty", "Default-568h@2x.vlpk", ""}}) {
    SCOPED_TRACE(c.name);
    LaunchDirectory dir("case");
    if (c.file) dir.write(c.file, c.bytes ? c.bytes : "\x89PNG\r\n\x1a\n");
    EXPECT_FALSE(launchFrom(dir.dir).shown);
  }
}
