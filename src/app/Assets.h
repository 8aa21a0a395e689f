#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Rect.h"
#include "engine/TextureAtlas.h"
#include "engine/text/StyleSheet.h"
#include "engine/text/TextFormat.h"
#include "platform/Result.h"

namespace engine {
class FontRegistry;
class Image;
class Renderer;
class Scale9Image;
class Texture;
class VectorGraphic;
}  // namespace engine

namespace kit {
class ImageLoader;
}

namespace vlback {

class Model;

// The application's theme: the embedded fonts, the named text formats and the rich-text
// style sheet, the two atlases every picture is cut from, the shared textures, the menu
// button height and the exercise thumbnail collections. Screens ask it for textures,
// images and image views by region name and never load a picture themselves.
class Assets {
  struct Blocker {};

 public:
  // One exercise picture of a thumbnail list.
  struct ThumbRecord {
    int id = 0;
    std::string animID;
    const engine::Texture* iconSource = nullptr;
  };
  using ThumbCollection = std::vector<ThumbRecord>;

  Assets(Blocker, bool viaGetInstance);
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  // The first call builds the theme; Main::SCALE and Main::inst->isOnTablet must be set.
  static Assets& getInstance();

  static const engine::Texture* getIconTextureByID(std::string_view name);
  static std::unique_ptr<engine::Image> getIconImageByID(std::string_view name, double scale = -1);
  static const engine::Texture* getTextureByID(std::string_view name);
  static std::unique_ptr<engine::Image> getImageByID(std::string_view name, double scale = -1);
  static std::unique_ptr<kit::ImageLoader> getImageLoaderByID(std::string_view name, double scale = -1);
  static std::unique_ptr<engine::Scale9Image> getScale9ImageByID(std::string_view name, engine::Rect grid);
  // A new texture of the drawing at `scale` (-1: Main::SCALE); it belongs to the caller.
  static platform::Result<std::unique_ptr<engine::Texture>> getTextureFromMCInstance(
      const engine::VectorGraphic& drawing, double scale = -1, double extra = 0);

  // Builds the six thumbnail collections from the model's catalogue.
  void initExGrid();
  // Uploads the atlases the first screen draws from now, while the launch waits, rather
  // than in its frame: the graphics atlas, which every first screen takes its background
  // from, and the icon atlas unless the first screen is a first launch's disclaimer,
  // which shows no icon; that launch uploads it when first drawn, once it is accepted.
  static void prepareAtlases(engine::Renderer& renderer);

  // Everything below lives as long as the theme, which lives as long as the application.
  std::optional<engine::TextureAtlas> gfx_textureAtlas;
  std::optional<engine::TextureAtlas> icons_textureAtlas;
  engine::StyleSheet htmlStylesheet;
  std::string HelveticaLight = "Helvetica 45 Light";
  std::string HelveticaRoman = "Helvetica 55 Roman";
  const engine::Texture* cloudsBGTEX = nullptr;
  int BUTTON_HEIGHT = 0;
  int exThumbWid = 0;
  int exThumbHei = 0;

  ThumbCollection ex_videoThumbs_arr;
  ThumbCollection pr_HomeThumbs_arr;
  ThumbCollection pr_OfficeThumbs_arr;
  ThumbCollection pr_DrivingThumbs_arr;
  ThumbCollection pr_CyclingThumbs_arr;
  ThumbCollection pr_PregThumbs_arr;

  engine::TextFormatPtr helvRom24Dark, helvRom26Dark, helRom28Dark, helvRom30Dark, helvRom28White,
      helvRom30White, helvRom30Orange, helvRom22Violet, helvRom26Violet, helvRom20Blue, helvRom26Blue,
      helvRom36Blue, helvLight16Dark, helvLight18Dark, helvLight24Dark, helvLight30Dark, helvLight26Blue,
      helvLight40Blue, helvLight40Azure, helvLight40Green;

  // Style names of the application's control looks.
  static constexpr const char* RED_BUTTON = "red_button";
  static constexpr const char* BLUE_BUTTON = "blue_button";
  static constexpr const char* ORANGE_BUTTON = "orange_button";
  static constexpr const char* YELLOW_BUTTON = "yellow_button";
  static constexpr const char* GREEN_BUTTON = "green_button";
  static constexpr const char* VIOLET_BUTTON = "violet_button";
  static constexpr const char* DARK_GREY_BUTTON = "darkGrey_button";
  static constexpr const char* LIGHT_GREY_BUTTON = "lightGrey_button";
  static constexpr const char* NOTIFICATION_BUTTON = "notificationButton";
  static constexpr const char* BUTTON_HEADER = "btn_prev";
  static constexpr const char* BUTTON_FB = "button_fb";
  static constexpr const char* BUTTON_TWITTER = "button_twitter";
  static constexpr const char* CLOSE_BUTTON = "close_button";
  static constexpr const char* BUTTON_NEXT = "btnNext";
  static constexpr const char* BUTTON_PREV = "btnPrev";
  static constexpr const char* TIME_BUTTON = "time_button";
  static constexpr const char* PAIN_LEVEL_BUTTON = "pain_level_button";
  static constexpr const char* EXERCISE_LIST = "exercise_list";
  static constexpr const char* EX_LIST_ITEM_RENDERER = "exercise_list_item_renderer";
  static constexpr const char* EXERCISE_GRID_LIST = "exercise_grid_list";
  static constexpr const char* EX_GRID_LIST_ITEM_RENDERER = "exercise_grid_list_item_renderer";
  static constexpr const char* PRAC_LIST = "prac_list";
  static constexpr const char* PRAC_LIST_ITEM_RENDERER = "prac_list_item_renderer";
  static constexpr const char* GLOSSARY_LIST = "glossary_list";
  static constexpr const char* GLOSSARY_LIST_ITEM_RENDERER = "glossary_list_item_renderer";
  static constexpr const char* GLOSSARY_LAST = "glossary_last";
  static constexpr const char* GLOSSARY_HEADER_RENDERER = "glossary_header_renderer";
  static constexpr const char* TEXT_INPUT = "text_input";
  static constexpr const char* PICKER_LIST = "picker_list";
  static constexpr const char* BUTTON_FB_BIG = "fb_big";
  static constexpr const char* BUTTON_TWITTER_BIG = "twitter_big";
  static constexpr const char* VL_CHECK = "vl_check";
  static constexpr const char* VL_PAIN_SPOT = "vl_pain_spot";
  static constexpr const char* PRAC_BUTTON = "prac_button";

  // The light grey menu buttons' label, which only the theme uses.
  const engine::TextFormatPtr& helvRom30Green() const { return helvRom30Green_; }

  int buttonVOffset = 4;
  bool isOnTablet = false;
  Model* model = nullptr;

 private:
  void initialise();
  void registerFonts();
  void buildStyleSheet();
  platform::Status buildAtlases();
  void buildTextFormats();
  // The theme of the running application, or null when there is none yet: the static
  // look-ups never make one.
  static Assets* live();

  engine::TextFormatPtr helvRom30Green_;
};

}  // namespace vlback
