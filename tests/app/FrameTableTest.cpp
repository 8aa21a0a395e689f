/*
 * Checks the header frame of the content screens in two ways against one set of expectations. The
 * first test launches the app for each device profile, walks `FRAMES` and compares the live header
 * objects with the row: skin, size, title, side buttons, scroll containers and terms footer. The
 * second takes a screenshot of one screen for each colour and compares a pixel of the header with
 * the section's body colour. Both need a launched app before they read atlases or screens, and
 * both start afresh for each profile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/Assets.h"
#include "app/Model.h"
#include "app/screens/VLScreen.h"
#include "engine/Bitmap.h"
#include "engine/TiledImage.h"
#include "harness/DisplayInspector.h"
#include "harness/Driver.h"
#include "kit/Button.h"
#include "kit/Header.h"
#include "kit/Screen.h"
#include "kit/ScreenNavigator.h"
#include "support/PngFile.h"
#include "support/TempFolder.h"

using harness::DisplayInspector;
using vlback::Assets;
using vlback::Main;

namespace {

// Every content screen's frame: its colour, title, back label and next label, whether its
// content scrolls in the frame's containers and whether the terms footer closes it.
struct Frame {
  // Given to `showScreen` as it stands, and also used to pick out the exercise screen, whose right
  // side is checked differently.
  const char* id;
  const char* colour;
  const char* title;  // null: the selected exercise's name
  const char* back;
  // Null means that the right side must have no button. The exercise row is null as well, but its
  // reminder button is checked in a branch of its own.
  const char* next;
  bool containers;
  bool terms;
};

// The rows are visited in this order within one launch, so each screen is reached from the one in
// the row above. A new content screen needs a row here to be covered.
constexpr Frame FRAMES[] = {
    {"painLocator", "violet", "Me and my back", "Home", "Next", false, false},
    {"painLevels", "violet", "Me and my back", "Back", nullptr, false, false},
    {"dashboard", "violet", "Me and my back", "Home", "Edit", false, true},
    {"exercises", "orange", "Exercise library", "Home", nullptr, false, false},
    {"exercise", "orange", nullptr, "Back", nullptr, false, true},
    {"exercise_plan", "violet", "Exercise plan", "Back", nullptr, true, false},
    {"glossary", "green", "Glossary of terms", "Back", nullptr, true, false},
    {"glossary_term", "green", "Glossary of terms", "Back", nullptr, true, true},
    {"information", "green", "Information and glossary", "Home", nullptr, true, true},
    {"prevention", "red", "Preventative care", "Home", nullptr, true, true},
    {"prevention_cycling", "red", "Preventative care", "Back", nullptr, false, false},
    {"prevention_driving", "red", "Preventative care", "Back", nullptr, false, false},
    {"prevention_home", "red", "Preventative care", "Back", nullptr, false, false},
    {"prevention_office", "red", "Preventative care", "Back", nullptr, false, false},
    {"prevention_pregnant", "red", "Preventative care", "Back", nullptr, false, false},
    {"velmora", "green", "About Velmora", "Back", nullptr, true, false},
    {"kestwell", "green", "About Kestwell", "Back", nullptr, true, false},
    {"legal", "green", "Legal information", "Back", nullptr, true, false},
    {"practitioner", "yellow", "Find a practitioner", "Home", nullptr, false, false},  // back link "home"
    {"practitioner_search", "yellow", "Find a practitioner", "Back", "Done", true, true},
    {"practitioner_detail", "yellow", "Find a practitioner", "Back", nullptr, true, false},
    {"community", "azure", "Back care community", "Back", nullptr, false, false},
};

constexpr const char* PROFILES[] = {"iphone5", "android-small", "ipad-retina"};

// The violet, red and orange strips are a pixel higher than the others.
int stripHeight(const std::string& colour) {
  // This is the height before scaling. The caller multiplies it by `SCALE` and cuts off the
  // fraction: at a scale of 0.5, 116 would give 58 and 115 would give 57.
  return colour == "violet" || colour == "red" || colour == "orange" ? 116 : 115;
}

// Teaches an inspector the region names of both atlases, so that `regionOf` can name a skin. Call
// it after the launch, because it dereferences the atlases held by `Assets`.
DisplayInspector atlasInspector() {
  DisplayInspector inspector;
  inspector.indexAtlas(*Assets::getInstance().gfx_textureAtlas);
  inspector.indexAtlas(*Assets::getInstance().icons_textureAtlas);
  return inspector;
}

// The one header button on a side, or null; fails when there are more.
const kit::Button* sideButton(const std::vector<engine::DisplayObject*>& items) {
  // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and do not compile
  // in a function that returns one.
  EXPECT_LE(items.size(), 1u);
  // An item that is not a button also comes back as null, so a caller that expects a label fails
  // on it.
  return items.empty() ? nullptr : dynamic_cast<const kit::Button*>(items[0]);
}

// Checks one side of the header. A null `label` means that no button may be there; otherwise the
// label, the skin region and the text format of the up state must all match. A failed ASSERT
// leaves only this function, so the caller goes on with its next check.
void expectButton(const DisplayInspector& inspector, const kit::Button* button, const char* label,
                  const char* side) {
  SCOPED_TRACE(side);
  if (!label) {
    EXPECT_EQ(button, nullptr);
    return;
  }
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->label(), label);
  ASSERT_NE(button->currentSkin(), nullptr);
  EXPECT_EQ(inspector.regionOf(*button->currentSkin()), "header_button");
  EXPECT_EQ(button->labelFormatFor(kit::ButtonState::Up), Assets::getInstance().helRom28Dark);
}

}  // namespace

TEST(FrameTable, EveryContentScreenShowsItsSectionsFrameOnPhonesAndTablets) {
  for (const char* profile : PROFILES) {
    SCOPED_TRACE(profile);
    LaunchedApp launched(profile);
    launched.launchToFirstScreen();
    Main& main = launched.main();
    vlback::Model& model = *main.model;
    ASSERT_FALSE(model.exercises_arr.empty());
    // The exercise and glossary term screens show whatever is selected, so a selection has to
    // exist before the loop reaches them. The exercise's name is also the expected title of the
    // row whose title is null.
    model.selectedExerciseVO = model.exercises_arr.front();
    if (!model.glossary_arr.empty()) model.selectedGlossaryVO = model.glossary_arr.front();
    const DisplayInspector inspector = atlasInspector();
    // On tablets the expected header starts to the right of a menu a third of the screen wide. A
    // width of 1536 gives 511.488, cut to 511, so the header is expected at x 511 with a width of
    // 1025. On phones it starts at 0 and takes the full width.
    const int menuWidth = main.isOnTablet ? static_cast<int>(0.333 * main.wid) : 0;

    for (const Frame& frame : FRAMES) {
      SCOPED_TRACE(frame.id);
      main.nav->showScreen(frame.id);
      launched.fake.advance(16);
      // The search goes by type and needs no region names, so an inspector without atlases is
      // enough.
      const auto headers = DisplayInspector().findAll(
          *main.nav->activeScreen(),
          [](const engine::DisplayObject& o) { return dynamic_cast<const kit::Header*>(&o) != nullptr; });
      ASSERT_EQ(headers.size(), 1u);
      const auto& header = static_cast<const kit::Header&>(*headers[0]);

      ASSERT_NE(header.backgroundSkin(), nullptr);
      // The region name is built from the colour, for example `header_violet`.
      EXPECT_EQ(inspector.regionOf(*header.backgroundSkin()), std::string("header_") + frame.colour);
      const auto* strip = dynamic_cast<const engine::TiledImage*>(header.backgroundSkin());
      ASSERT_NE(strip, nullptr);
      EXPECT_FLOAT_EQ(strip->textureScale(), static_cast<float>(Main::SCALE));
      // The scaled height is cut to a whole pixel before it is compared, and the header and its
      // strip must both have exactly that height.
      const float headHeight = static_cast<float>(static_cast<int>(stripHeight(frame.colour) * Main::SCALE));
      EXPECT_FLOAT_EQ(header.height(), headHeight);
      EXPECT_FLOAT_EQ(strip->height(), headHeight);
      EXPECT_FLOAT_EQ(header.width(), static_cast<float>(main.wid - menuWidth));
      EXPECT_FLOAT_EQ(header.x(), static_cast<float>(menuWidth));

      EXPECT_EQ(header.title(), frame.title ? frame.title : model.selectedExerciseVO->name);
      const auto* screen = dynamic_cast<const vlback::VLScreen*>(main.nav->activeScreen());
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(screen->sectionColour(), frame.colour);
      EXPECT_EQ(screen->hasContainers(), frame.containers);
      EXPECT_EQ(screen->hasTermsFooter(), frame.terms);
      EXPECT_EQ(header.titleLabel().textFormat(), Assets::getInstance().helvRom30White);
      EXPECT_FALSE(header.titleLabel().wordWrap());

      // On tablets a "Home" link is expected to be absent, while a "Back" link is expected on
      // every device. The text "Home" in the table therefore describes phones only.
      const bool homeOnTablet = main.isOnTablet && std::string(frame.back) == "Home";
      expectButton(inspector, sideButton(header.leftItems()), homeOnTablet ? nullptr : frame.back, "back");
      // The exercise's right slot holds its reminder button, a picture without a label.
      if (std::string(frame.id) == Main::EXERCISE) {
        const kit::Button* reminder = sideButton(header.rightItems());
        ASSERT_NE(reminder, nullptr);
        EXPECT_EQ(reminder->name(), "reminder");
        EXPECT_EQ(reminder->label(), "");
      } else {
        expectButton(inspector, sideButton(header.rightItems()), frame.next, "next");
      }
    }
  }
}

namespace {

struct Rgb {
  int r, g, b;
};

// The strips' body colour, under the light top edge and the dark bottom edge.
Rgb stripColour(const std::string& colour) {
  // These values stand apart from the colour names in `FRAMES`; a name that is not listed falls
  // through to azure.
  if (colour == "violet") return {0x47, 0x2F, 0x91};
  if (colour == "red") return {0xC8, 0x36, 0x3D};
  if (colour == "orange") return {0xDF, 0x77, 0x1C};
  if (colour == "green") return {0x74, 0xA5, 0x34};
  if (colour == "yellow") return {0xC2, 0x8A, 0x00};
  return {0x00, 0x78, 0xAD};  // azure
}

// Returns the first line that contains `start` at any position, so indentation does not matter, or
// an empty string when there is none.
std::string lineOf(const std::string& tree, const std::string& start) {
  std::istringstream lines(tree);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(start) != std::string::npos) return line;
  }
  return {};
}

// Reads one number from a tree line. The leading space keeps a key from matching the tail of a
// longer one. In " x=10 w=300" the key "w" is found at 5, the number starts at 5 + 1 + 2 = 8, and
// `stof` reads 300. A missing key gives -1.
float field(const std::string& line, const std::string& key) {
  const auto at = line.find(" " + key + "=");
  return at == std::string::npos ? -1 : std::stof(line.substr(at + key.size() + 2));
}

}  // namespace

// The frame as drawn: at the header's middle height, beside the title, the pixels are
// the section's strip and not the stock bar (#3D4A5C).
TEST(FrameTable, TheDrawnHeaderIsTheSectionsStripForOneScreenOfEachColour) {
  // One screen stands for each of the six colours; the other screens are covered by the object
  // checks above.
  const std::pair<const char*, const char*> screens[] = {{"painLevels", "violet"}, {"exercises", "orange"},
                                                         {"prevention", "red"},    {"practitioner", "yellow"},
                                                         {"legal", "green"},       {"community", "azure"}};
  const testing_support::TempFolder shots("vlback-frame-shots");
  ASSERT_TRUE(shots.ok());
  const std::filesystem::path& dir = shots.path();
  for (const char* profile : PROFILES) {
    SCOPED_TRACE(profile);
    auto options = harness::DriveOptions::parse({"--device", profile});
    ASSERT_TRUE(options.ok());
    auto made = harness::Driver::create(std::move(options).value());
    ASSERT_TRUE(made.ok());
    harness::Driver& driver = *made.value();
    ASSERT_TRUE(driver.launch().ok());
    std::ostringstream ignored;
    ASSERT_TRUE(driver.run("wait 150", ignored).ok());
    for (const auto& [id, colour] : screens) {
      SCOPED_TRACE(id);
      const std::filesystem::path png = dir / (std::string(profile) + "-" + id + ".png");
      std::ostringstream tree;
      // The order matters: the screen is shown, given a moment, then photographed. The tree is
      // read straight after with no wait between, so its coordinates belong to the picture.
      for (const std::string& line :
           {std::string("show ") + id, std::string("wait 16"), "shot " + png.string()})
        ASSERT_TRUE(driver.run(line, ignored).ok()) << line;
      ASSERT_TRUE(driver.run("tree", tree).ok());
      const std::string header = lineOf(tree.str(), "Header name=");
      // The search for the title starts at the header's own line, so labels earlier in the tree
      // are passed over. With no header the search text is empty and is found at 0, so `substr`
      // does not throw and the ASSERT below reports the failure.
      const std::string title = lineOf(tree.str().substr(tree.str().find(header)), "Label name=");
      ASSERT_FALSE(header.empty());
      ASSERT_FALSE(title.empty());

      const auto frame = testing_support::readPng(png);
      ASSERT_TRUE(frame.has_value()) << png;
      // Between the title's right end and the header's right end, at the middle height.
      const float right = field(header, "x") + field(header, "w");
      // With a header from 0 to 640 and a title at x 200 with width 240, this is (440 + 640) / 2 =
      // 540, well clear of the letters.
      const int x = static_cast<int>((field(title, "x") + field(title, "w") + right) / 2);
      const int y = static_cast<int>(field(header, "y") + field(header, "h") / 2);
      const engine::Color px = frame->colorAt(x, y);
      const Rgb want = stripColour(colour);
      // Each channel may differ by up to 6, so the match need not be exact, yet the section
      // colours remain far enough apart to be told from one another.
      EXPECT_NEAR(px.r, want.r, 6) << "at " << x << "," << y;
      EXPECT_NEAR(px.g, want.g, 6);
      EXPECT_NEAR(px.b, want.b, 6);
      std::filesystem::remove(png);
    }
  }
}
