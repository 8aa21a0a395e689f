/*
 * Checks the theme that comes with a launched application: its sizes, text formats, pictures and
 * thumbnail lists. Each test starts the whole application on a device profile through LaunchedApp,
 * waits in launchAndBuild until the root is built, and then reads the theme through
 * Assets::getInstance() or the static look-ups. The device profile decides Main::SCALE, from which
 * the expected sizes follow. The last test also ends the application and checks what a look-up
 * answers afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppFixture.h"
#include "app/Assets.h"
#include "app/Model.h"
#include "engine/Image.h"
#include "engine/Texture.h"
#include "engine/text/FontRegistry.h"
#include "kit/ImageLoader.h"
#include "kit/Kit.h"

using vlback::Assets;
using vlback::Main;

namespace {

// Keeps the order of the collection, so comparing the result checks the order of the thumbnails as
// well as which are present.
std::vector<std::string> animIDs(const Assets::ThumbCollection& collection) {
  std::vector<std::string> ids;
  for (const auto& record : collection) ids.push_back(record.animID);
  return ids;
}

}  // namespace

TEST(AssetsTheme, ButtonHeightAndThumbnailCellsFollowTheScale) {
  struct Case {
    const char* profile;
    double scale;
    int buttonHeight, thumbWid, thumbHei;
  };
  // Expected sizes are cut down, not rounded: at 0.8 a cell is 273 x 0.8 = 218.4 wide, giving 218,
  // and 232 x 0.8 = 185.6 high, giving 185. On the tablet the extra 0.1 goes to the button height
  // alone, as 273 x 0.6 = 163.8 still gives 163.
  const Case cases[] = {
      {"iphone5", 1, 85, 273, 232},
      {"android-small", 0.8, 68, 218, 185},
      {"ipad", 0.6, 59, 163, 139},  // a tablet: int(85 x (0.6 + 0.1))
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    // Destroyed at the end of each turn of the loop, before the next launch, because two
    // applications cannot run at once.
    LaunchedApp launched(c.profile);
    launched.launchAndBuild();
    ASSERT_DOUBLE_EQ(Main::SCALE, c.scale);
    EXPECT_EQ(Assets::getInstance().BUTTON_HEIGHT, c.buttonHeight);
    EXPECT_EQ(Assets::getInstance().exThumbWid, c.thumbWid);
    EXPECT_EQ(Assets::getInstance().exThumbHei, c.thumbHei);
    EXPECT_EQ(&Assets::getInstance(), launched.main().assets);
  }
}

TEST(AssetsTheme, FormatsAndStyleSheetUseTheRegisteredFamiliesAtTheScale) {
  LaunchedApp launched("iphone3gs");  // SCALE 0.5
  launched.launchAndBuild();
  engine::FontRegistry& fonts = *kit::Kit::of(launched.main().stage())->fonts();
  EXPECT_TRUE(fonts.hasFamily(Assets::getInstance().HelveticaRoman));
  EXPECT_TRUE(fonts.hasFamily(Assets::getInstance().HelveticaLight));
  EXPECT_NE(Assets::getInstance().HelveticaRoman, "Helvetica 55 Roman");
  EXPECT_EQ(Assets::getInstance().helvRom30White->family, Assets::getInstance().HelveticaRoman);
  // Sizes are halved at this scale: 30 x 0.5 = 15 here, and 26 x 0.5 = 13 for the light format
  // below.
  EXPECT_EQ(Assets::getInstance().helvRom30White->size, 15);
  EXPECT_EQ(Assets::getInstance().helvRom30White->color, 0xFFFFFFu);
  EXPECT_EQ(Assets::getInstance().helvLight26Blue->family, Assets::getInstance().HelveticaLight);
  EXPECT_EQ(Assets::getInstance().helvLight26Blue->size, 13);
  EXPECT_EQ(Assets::getInstance().helvLight26Blue->leading, -4);  // leadings are not scaled
  EXPECT_EQ(Assets::getInstance().helvLight40Blue->leading, -8);
  EXPECT_EQ(Assets::getInstance().htmlStylesheet.find("h1")->size, 20);
  EXPECT_EQ(Assets::getInstance().htmlStylesheet.find("h1")->color, 0x472F91u);
  EXPECT_EQ(Assets::getInstance().htmlStylesheet.find("p")->size, 13);
  EXPECT_EQ(Assets::getInstance().htmlStylesheet.find("p")->leading, 1);
  EXPECT_EQ(Assets::getInstance().htmlStylesheet.find("br")->leading, -5);
  EXPECT_EQ(Assets::getInstance().htmlStylesheet.find(".emphasized")->color, 0u);
  // A style leaves unset what it does not define, and a selector without a style gives null rather
  // than a default.
  EXPECT_FALSE(Assets::getInstance().htmlStylesheet.find("h1")->family.has_value());
  EXPECT_EQ(Assets::getInstance().htmlStylesheet.find("h2"), nullptr);
}

TEST(AssetsTheme, PicturesComeFromTheAtlasesAtTheScaleAsked) {
  LaunchedApp launched("android-small");  // SCALE 0.8
  launched.launchAndBuild();
  ASSERT_NE(Assets::getInstance().cloudsBGTEX, nullptr);
  EXPECT_EQ(Assets::getInstance().cloudsBGTEX, Assets::getTextureByID("cloudsBG"));
  // A texture keeps its full width whatever SCALE is; the scale is applied to the image made from
  // it.
  EXPECT_FLOAT_EQ(Assets::getInstance().cloudsBGTEX->width(), 960);
  EXPECT_FLOAT_EQ(Assets::getImageByID("topClouds")->scaleX(), 0.8f);
  // Passing -1 gives the same as passing no scale, namely Main::SCALE, while an explicit 1 is used
  // as it stands.
  EXPECT_FLOAT_EQ(Assets::getImageByID("topClouds", -1)->scaleX(), 0.8f);
  const auto unscaled = Assets::getImageByID("topClouds", 1);
  EXPECT_FLOAT_EQ(unscaled->scaleX(), 1);
  EXPECT_FLOAT_EQ(unscaled->width(), 960);
  EXPECT_FLOAT_EQ(unscaled->height(), 224);
  // The width of an image includes its scale, 65 x 0.8 = 52, whereas the icon texture on the next
  // line reports its unscaled 87.
  EXPECT_FLOAT_EQ(Assets::getIconImageByID("Ico_myBack")->width(), 65 * 0.8f);
  EXPECT_FLOAT_EQ(Assets::getIconTextureByID("Ico_PainLevel_3")->width(), 87);
  EXPECT_EQ(Assets::getImageLoaderByID("man")->source(), Assets::getTextureByID("man"));
  EXPECT_EQ(Assets::getTextureByID("no_such_region"), nullptr);
}

TEST(AssetsTheme, ThumbnailCollectionsHoldEachSituationsExercisesInCatalogueOrder) {
  LaunchedApp launched("iphone5");
  launched.launchAndBuild();
  EXPECT_EQ(Assets::getInstance().ex_videoThumbs_arr.size(), launched.main().model->exercises_arr.size());
  EXPECT_EQ(animIDs(Assets::getInstance().pr_CyclingThumbs_arr),
            (std::vector<std::string>{"BackAndHipStretch", "SideBends"}));
  EXPECT_EQ(animIDs(Assets::getInstance().pr_DrivingThumbs_arr),
            (std::vector<std::string>{"CatsPose", "ForwardBend", "SideBends"}));
  // Counts over the five situation lists together, so an exercise is counted once for each
  // situation it suits.
  int catsPose = 0;
  for (const auto* c :
       {&Assets::getInstance().pr_HomeThumbs_arr, &Assets::getInstance().pr_OfficeThumbs_arr,
        &Assets::getInstance().pr_DrivingThumbs_arr, &Assets::getInstance().pr_CyclingThumbs_arr,
        &Assets::getInstance().pr_PregThumbs_arr}) {
    const auto ids = animIDs(*c);
    catsPose += static_cast<int>(std::count(ids.begin(), ids.end(), "CatsPose"));
  }
  // At home, when driving and when pregnant, as the situation sets list it.
  EXPECT_EQ(catsPose, 3);
  for (const auto& record : Assets::getInstance().ex_videoThumbs_arr) {
    // The thumbnail is found by the animID of the exercise, so an icon region has to bear that
    // same name.
    EXPECT_EQ(record.iconSource, Assets::getIconTextureByID(record.animID)) << record.animID;
  }
  // KneeRaises suits no situation: only the library has it.
  const auto all = animIDs(Assets::getInstance().ex_videoThumbs_arr);
  EXPECT_NE(std::find(all.begin(), all.end(), "KneeRaises"), all.end());
  EXPECT_EQ(animIDs(Assets::getInstance().pr_PregThumbs_arr).size(), 9u);
  // Ending the application leaves nothing of the theme behind: its atlases go with it,
  // and the static look-ups find none.
  launched.app.end();
  EXPECT_EQ(Assets::getTextureByID("cloudsBG"), nullptr);
}
