// Runs the atlas tool on small art folders made here, as the build runs it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>

namespace {
namespace fs = std::filesystem;

class AtlasToolTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep apart the folders of tests that run at the same time.
    dir_ = fs::temp_directory_path() / ("vl-atlas-test-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run left behind. It also lets a test call SetUp() again to start from
    // an empty folder.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "art/graphics");
    fs::create_directories(dir_ / "art/icons");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void file(const fs::path& rel, const std::string& text) {
    // SetUp() makes only the graphics and icons folders, so a file under art/launch gets its
    // folder here.
    fs::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel) << text;
  }
  // A box of w x h with an opaque square inset by `inset` pixels.
  static std::string box(int w, int h, int inset = 0) {
    // The inset is taken off both sides: box(20, 20, 3) is a 14 x 14 square at 3,3 with 3
    // transparent pixels around it.
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
           std::to_string(h) + "'><rect x='" + std::to_string(inset) + "' y='" + std::to_string(inset) +
           "' width='" + std::to_string(w - 2 * inset) + "' height='" + std::to_string(h - 2 * inset) +
           "' fill='#472F91'/></svg>";
  }

  struct Run {
    // The raw wait status from pclose(), not the exit code itself. It is 0 just when the shell's
    // command exited with 0.
    int status;
    std::string output;
  };
  Run run() {
    // Leak reports are turned off because they would make a sanitized build of the tool exit with
    // an error. The quotes keep paths with spaces whole, and 2>&1 brings the tool's error messages
    // into the pipe read below.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" + std::string(VL_ATLAS_TOOL) + "' --manifest '" +
                      (dir_ / "manifest.txt").string() + "' --art '" + (dir_ / "art").string() + "' --out '" +
                      (dir_ / "out").string() + "' 2>&1";
    Run r{0, {}};
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    r.status = pclose(p);
    return r;
  }

  fs::path dir_;
};

TEST_F(AtlasToolTest, BuildsBothAtlasesTrimmingOnlyWhatMayBeTrimmed) {
  // "figure" is pending and gets no SVG below, so this also covers a build with art still to come.
  file("manifest.txt",
       "icon icons 20 20\n"
       "skin graphics 30 30 nine=10,10,10,10\n"
       "skin_d graphics 30 30 nine=10,10,10,10\n"
       "figure graphics 50 50 pending\n"
       "Default launch 32 48\n");
  file("art/icons/icon.svg", box(20, 20, 3));
  file("art/graphics/skin.svg", box(30, 30, 2));
  file("art/graphics/skin_d.svg", box(30, 30, 2));
  file("art/launch/Default.svg", box(32, 48));
  Run r = run();
  ASSERT_EQ(r.status, 0) << r.output;
  // Missing pending art is reported but doesn't fail the run.
  EXPECT_NE(r.output.find("pending: figure"), std::string::npos) << r.output;

  pugi::xml_document icons;
  ASSERT_TRUE(icons.load_file((dir_ / "out/atlas/icons.xml").c_str()));
  auto root = icons.child("TextureAtlas");
  EXPECT_STREQ(root.attribute("imagePath").value(), "icons");
  auto icon = root.find_child_by_attribute("SubTexture", "name", "icon");
  ASSERT_TRUE(icon);
  // The 20 pixel picture has a 3 pixel transparent border, so 20 - 2 * 3 = 14 are stored. The
  // negative frame offset and the frame size let a reader put the border back.
  EXPECT_EQ(icon.attribute("width").as_int(), 14);
  EXPECT_EQ(icon.attribute("frameX").as_int(), -3);
  EXPECT_EQ(icon.attribute("frameY").as_int(), -3);
  EXPECT_EQ(icon.attribute("frameWidth").as_int(), 20);
  EXPECT_EQ(icon.attribute("frameHeight").as_int(), 20);

  pugi::xml_document graphics;
  ASSERT_TRUE(graphics.load_file((dir_ / "out/atlas/graphics.xml").c_str()));
  root = graphics.child("TextureAtlas");
  EXPECT_STREQ(root.attribute("imagePath").value(), "textAtlas.png");
  auto skin = root.find_child_by_attribute("SubTexture", "name", "skin");
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin.attribute("width").as_int(), 30);
  // This skin has a 2 pixel transparent border too, but its nine= cut is measured from the full 30
  // x 30, so trimming would shift the cut.
  EXPECT_FALSE(skin.attribute("frameX")) << "a sliced skin must keep its border";
  EXPECT_FALSE(root.find_child_by_attribute("SubTexture", "name", "figure"));

  EXPECT_TRUE(fs::exists(dir_ / "out/bin/Default.vlpk"));
  EXPECT_FALSE(fs::exists(dir_ / "out/bin/Default.png")) << "one stored form per picture";
  EXPECT_TRUE(fs::exists(dir_ / "out/art/skins-sheet.png"));
}

TEST_F(AtlasToolTest, FailsNamingTheRegionThatIsWrong) {
  struct Case {
    const char* name;
    std::string manifest;
    std::vector<std::pair<std::string, std::string>> files;
    // A part of the tool's output, so a case can leave out wording that it doesn't pin down.
    std::string expected;
  } cases[] = {
      {"missing",
       "a graphics 10 10\nb icons 10 10\n",
       {{"art/graphics/a.svg", box(10, 10)}},
       "region b: missing"},
      {"other size",
       "a graphics 10 10\n",
       {{"art/graphics/a.svg", box(12, 10)}},
       "region a: is 12 x 10 but must be 10 x 10"},
      {"not listed",
       "a graphics 10 10\n",
       {{"art/graphics/a.svg", box(10, 10)}, {"art/icons/stray.svg", box(5, 5)}},
       "region stray: "},
      {"wrong folder",
       "a graphics 10 10\n",
       {{"art/icons/a.svg", box(10, 10)}},
       "region a: listed for graphics"},
      {"pending with wrong size",
       "a graphics 10 10 pending\n",
       {{"art/graphics/a.svg", box(9, 9)}},
       "region a: is 9"},
      {"pressed form of another size",
       "a graphics 10 10\na_d graphics 10 12\n",
       {},
       "a_d is 10 x 12 but its plain form a is 10 x 10"},
      {"no size of its own",
       "a graphics 10 10\n",
       {{"art/graphics/a.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'/>"}},
       "region a: "},
      {"does not fit",
       "a graphics 2048 2048\nb graphics 10 10\n",
       {{"art/graphics/a.svg", box(2048, 2048)}, {"art/graphics/b.svg", box(10, 10)}},
       "do not fit in 2048 x 2048"},
  };
  for (const auto& c : cases) {
    // The fixture ran this once for the whole test. Running it for each case removes the art and
    // output of the case before, which would otherwise show up as unlisted regions or stale files.
    SetUp();
    file("manifest.txt", c.manifest);
    for (const auto& [path, text] : c.files) file(path, text);
    Run r = run();
    EXPECT_NE(r.status, 0) << c.name;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.name << ":\n" << r.output;
    // The atlas must be absent after a failure, or a later build step could take it for a good
    // one.
    EXPECT_FALSE(fs::exists(dir_ / "out/atlas/graphics.xml")) << c.name << " still wrote output";
  }
}

}  // namespace
