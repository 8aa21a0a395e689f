/*
 * Loads the application's look once per application lifetime and hands out pictures from it.
 * getInstance() registers the object and then runs its set-up, which fills font family names, a
 * rich text style sheet, two texture atlases and the text formats; later steps read what earlier
 * ones stored. The static getters reach the atlases through live(), so they never create the
 * object, and log and give a null texture while there is no atlas. initExGrid() is a separate step
 * that needs the model's exercises and the icon atlas in place.
 */
#include "app/Assets.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/AppLifetime.h"
#include "app/Main.h"
#include "app/Model.h"
#include "app/Skins.h"
#include "app/utils/LocalStorage.h"
#include "embedded/Embedded.h"
#include "engine/Image.h"
#include "engine/PackedBitmap.h"
#include "engine/Renderer.h"
#include "engine/Scale9Image.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/text/FontRegistry.h"
#include "engine/vector/Rasteriser.h"
#include "kit/ImageLoader.h"
#include "kit/Kit.h"
#include "kit/StockTheme.h"
#include "platform/Log.h"

namespace vlback {

namespace {

constexpr std::uint32_t DARK = 0x58585A;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t ORANGE = 0xDF771C;
constexpr std::uint32_t GREEN = 0x74A534;
constexpr std::uint32_t VIOLET = 0x9F004D;
constexpr std::uint32_t ROMAN_BLUE = 0x4C2D82;
constexpr std::uint32_t LIGHT_BLUE = 0x472F91;

// Any negative scale means "use the application's scale"; zero is a real value and passes through
// as zero.
double scaleOr(double scale) {
  return scale < 0 ? Main::SCALE : scale;
}

// The cast drops the fraction towards zero: at a SCALE of 0.75, 29 becomes 21 (from 21.75) and -10
// becomes -7.
int scaled(double pixels) {
  return static_cast<int>(pixels * Main::SCALE);
}

// There are two ways to have no atlas: a null pointer when no Assets is alive, and an empty
// optional when the atlas failed to build. Both are logged and give null, so callers must expect a
// null texture.
const engine::Texture* regionOf(const std::optional<engine::TextureAtlas>* atlas, std::string_view name) {
  if (!atlas || !*atlas) {
    platform::logError("Assets: no atlas to take \"", name, "\" from");
    return nullptr;
  }
  return (*atlas)->texture(name);
}

std::unique_ptr<engine::Image> imageOf(const engine::Texture* texture, double scale) {
  auto image = std::make_unique<engine::Image>(texture);
  image->setScale(static_cast<float>(scaleOr(scale)));
  return image;
}

}  // namespace

// Throws std::logic_error unless it runs inside obtain() for this type, which keeps a second
// instance from being made by hand.
Assets::Assets(Blocker, bool viaGetInstance) {
  AppLifetime::checkConstruction<Assets>(viaGetInstance);
}

Assets::~Assets() = default;

// The object is already registered when initialise() runs, so anything called from there that asks
// for Assets gets this same, partly filled one instead of starting a second construction.
Assets& Assets::getInstance() {
  return AppLifetime::current().obtain<Assets>([] { return std::make_unique<Assets>(Blocker{}, true); },
                                               [](Assets& assets) { assets.initialise(); });
}

// Looks without creating: null when no lifetime exists or no Assets has been made in it, where
// getInstance() would throw or build one.
Assets* Assets::live() {
  return AppLifetime::exists() ? AppLifetime::current().find<Assets>() : nullptr;
}

// The order matters. The theme and the text formats take the family names that registerFonts()
// stores, and the background and button lookups need the atlases. A failed atlas is only logged,
// so set-up goes on with null textures and default sizes.
void Assets::initialise() {
  model = &Model::getInstance();
  registerFonts();
  buildStyleSheet();
  if (const platform::Status built = buildAtlases(); !built) platform::logError("Assets: ", built.error());
  cloudsBGTEX = gfx_textureAtlas ? gfx_textureAtlas->texture("cloudsBG") : nullptr;
  isOnTablet = Main::inst && Main::inst->isOnTablet;
  if (Main::inst) {
    if (kit::Kit* kit = kit::Kit::of(Main::inst->stage())) {
      // The stock theme must be installed first, because the skins are registered on whatever
      // theme the kit holds at that moment.
      kit->setTheme(std::make_unique<kit::StockTheme>(HelveticaRoman, static_cast<float>(Main::SCALE)));
      Skins::registerOn(kit->theme(), isOnTablet);
    }
  }
  buildTextFormats();
  const engine::Texture* button = gfx_textureAtlas ? gfx_textureAtlas->texture("lightGrey_button") : nullptr;
  const double buttonHeight = button ? button->height() : 85;
  // A tablet adds 0.1 to the factor, not to the height: with a picture 85 high and a SCALE of 1,
  // the result is 85 on a phone and 93 (from 93.5) on a tablet. 85 also stands in when the picture
  // is missing.
  BUTTON_HEIGHT = static_cast<int>(buttonHeight * (isOnTablet ? Main::SCALE + 0.1 : Main::SCALE));
}

void Assets::registerFonts() {
  engine::FontRegistry* fonts = nullptr;
  if (Main::inst) {
    if (kit::Kit* kit = kit::Kit::of(Main::inst->stage())) fonts = kit->fonts();
  }
  if (!fonts) {
    platform::logError("Assets: no text system to register the fonts with");
    return;
  }
  // The bold face answers to the regular face's family, for rich text's bold runs.
  std::string boldFamily;
  const std::pair<const char*, std::string*> faces[] = {{"fonts/Roboto-Light.ttf", &HelveticaLight},
                                                        {"fonts/Roboto-Regular.ttf", &HelveticaRoman},
                                                        {"fonts/Roboto-Bold.ttf", &boldFamily}};
  // Each face fails on its own: a missing or unusable font is logged and its family name is left
  // as it was, while the remaining faces are still registered.
  for (const auto& [file, family] : faces) {
    const auto embeddedFile = embedded::find(file);
    if (!embeddedFile) {
      platform::logError("Assets: the font ", file, " is not embedded");
      continue;
    }
    auto registered = fonts->registerEmbeddedFont(embeddedFile->bytes);
    if (!registered) {
      platform::logError("Assets: the font ", file, " cannot be used: ", registered.error());
      continue;
    }
    *family = registered.value();
  }
}

// Starts from an empty sheet, so a second call leaves no old rules behind. Sizes and leadings are
// both scaled here.
void Assets::buildStyleSheet() {
  htmlStylesheet = {};
  const std::uint32_t headline = LIGHT_BLUE;
  htmlStylesheet.setStyle("h1", {.size = scaled(40), .color = headline});
  htmlStylesheet.setStyle("h3", {.size = scaled(29), .color = headline});
  htmlStylesheet.setStyle("h4", {.size = scaled(27), .color = headline});
  htmlStylesheet.setStyle("p", {.size = scaled(26), .leading = scaled(2)});
  htmlStylesheet.setStyle(".emphasized", {.color = 0x000000});
  htmlStylesheet.setStyle("br", {.leading = scaled(-10)});
  htmlStylesheet.setStyle("li", {.leading = scaled(4)});
}

platform::Status Assets::buildAtlases() {
  struct Source {
    const char* image;
    const char* xml;
    bool mipmaps;
    std::optional<engine::TextureAtlas>* atlas;
  };
  const Source sources[] = {{"atlas/graphics.vlpk", "atlas/graphics.xml", false, &gfx_textureAtlas},
                            {"atlas/icons.vlpk", "atlas/icons.xml", true, &icons_textureAtlas}};
  // The atlases are embedded as LZ4-packed pixels, which are unpacked straight into their
  // GPU copies when those are made (the launcher makes them while the first screen waits).
  platform::Status status;
  // An image or description that is not embedded ends the work at once, so later atlases are not
  // tried. One that is embedded but unreadable is skipped and the next is still built.
  for (const Source& s : sources) {
    const auto packed = embedded::find(s.image);
    if (!packed || !embedded::find(s.xml))
      return platform::Error{std::string("the atlas ") + s.image + " is not embedded"};
    auto pixels = engine::PackedBitmap::open(packed->bytes);
    if (!pixels) {
      // Status is true while all is well, so this test keeps the first error and a later one does
      // not overwrite it.
      if (status)
        status = platform::Error{std::string("the atlas ") + s.image + " is unreadable: " + pixels.error()};
      continue;
    }
    engine::TextureOptions options;
    options.mipmaps = s.mipmaps;
    auto atlas = engine::TextureAtlas::create(engine::Texture::fromPacked(std::move(pixels).value(), options),
                                              embedded::find(s.xml)->text());
    if (!atlas) {
      if (status)
        status = platform::Error{std::string("the atlas ") + s.xml + " is unreadable: " + atlas.error()};
      continue;
    }
    // Filled only on success; after a failure the optional stays empty, which is what the getters
    // test for.
    s.atlas->emplace(std::move(atlas).value());
  }
  return status;
}

// Does nothing before Assets is made. The icon atlas is prepared here only once the stored
// disclaimer flag is set; until then only the graphics atlas is.
void Assets::prepareAtlases(engine::Renderer& renderer) {
  const Assets* theme = live();
  if (!theme) return;
  if (theme->gfx_textureAtlas) renderer.prepare(theme->gfx_textureAtlas->image());
  if (theme->icons_textureAtlas && LocalStorage::getInstance().disclaimerSeen)
    renderer.prepare(theme->icons_textureAtlas->image());
}

void Assets::buildTextFormats() {
  const std::string& roman = HelveticaRoman;
  const std::string& light = HelveticaLight;
  // Scales the size but passes the leading on as given: at a SCALE of 0.5, helvLight40Blue has
  // size 20 and leading -8.
  auto make = [](const std::string& family, int size, std::uint32_t color, int leading = 0) {
    return engine::makeTextFormat(family, scaled(size), color, leading);
  };
  helvRom24Dark = make(roman, 24, DARK);
  helvRom26Dark = make(roman, 26, DARK);
  helRom28Dark = make(roman, 28, DARK);
  helvRom30Dark = make(roman, 30, DARK);
  helvRom28White = make(roman, 28, WHITE);
  helvRom30White = make(roman, 30, WHITE);
  helvRom30Orange = make(roman, 30, ORANGE);
  helvRom30Green_ = make(roman, 30, GREEN);
  helvRom22Violet = make(roman, 22, VIOLET);
  helvRom26Violet = make(roman, 26, VIOLET);
  helvRom20Blue = make(roman, 20, ROMAN_BLUE);
  helvRom26Blue = make(roman, 26, ROMAN_BLUE);
  helvRom36Blue = make(roman, 36, ROMAN_BLUE);
  helvLight16Dark = make(light, 16, DARK);
  helvLight18Dark = make(light, 18, DARK);
  helvLight24Dark = make(light, 24, DARK);
  helvLight30Dark = make(light, 30, DARK);
  helvLight26Blue = make(light, 26, LIGHT_BLUE, -4);
  helvLight40Blue = make(light, 40, LIGHT_BLUE, -8);
  helvLight40Azure = make(light, 40, LIGHT_BLUE);
  helvLight40Green = make(light, 40, GREEN);
}

// Sorts the model's exercises into thumbnail lists, one per situation plus one of them all. The
// sets decide membership only; the order within each list is that of the model's exercises.
void Assets::initExGrid() {
  static const std::vector<std::string_view> home = {"ArmAndLegRaise", "CatsPose", "GoodMorning",
                                                     "HalforOneThirdSquats"};
  static const std::vector<std::string_view> office = {
      "ForwardBend",      "HandFingerExercise", "LateralNeckRotation", "ResistedArmCurls",
      "SeatedCalfRaises", "ShoulderShrugs",     "WristRolling"};
  static const std::vector<std::string_view> driving = {"CatsPose", "ForwardBend", "SideBends"};
  static const std::vector<std::string_view> cycling = {"BackAndHipStretch", "SideBends"};
  static const std::vector<std::string_view> pregnant = {
      "CatsPose",         "HeadArmsAndTrunkRotation", "LateralNeckRotation", "ResistedArmCurls",
      "SeatedCalfRaises", "ShoulderShrugs",           "SideBends",           "UprightRowing",
      "WristRolling"};
  const std::pair<const std::vector<std::string_view>*, ThumbCollection*> situations[] = {
      {&home, &pr_HomeThumbs_arr},
      {&office, &pr_OfficeThumbs_arr},
      {&driving, &pr_DrivingThumbs_arr},
      {&cycling, &pr_CyclingThumbs_arr},
      {&pregnant, &pr_PregThumbs_arr}};

  if (Main::inst) {
    if (kit::Kit* kit = kit::Kit::of(Main::inst->stage())) Skins::registerGridOn(kit->theme());
  }
  // Emptied first, so that running this again rebuilds the lists instead of doubling them.
  ex_videoThumbs_arr = {};
  for (const auto& [set, collection] : situations) *collection = {};
  bool first = true;
  for (const Model::ExercisePtr& exercise : model->exercises_arr) {
    const engine::Texture* picture = getIconTextureByID(exercise->animID);
    // Only the first exercise's picture sets the common thumbnail size. If it has none, the size
    // keeps its earlier value, even when later exercises have pictures.
    if (first && picture) {
      exThumbWid = static_cast<int>(picture->width() * Main::SCALE);
      exThumbHei = static_cast<int>(picture->height() * Main::SCALE);
    }
    first = false;
    // The record holds a plain pointer into the icon atlas, so it must not be used after the atlas
    // is gone; it is null when the picture was not found.
    const ThumbRecord record{exercise->id, exercise->animID, picture};
    for (const auto& [set, collection] : situations) {
      // An exercise can join several lists: "CatsPose" is in the home, driving and pregnant sets,
      // so it is added to those three and to the full list. One in no set goes to the full list
      // alone.
      if (std::find(set->begin(), set->end(), exercise->animID) != set->end()) collection->push_back(record);
    }
    ex_videoThumbs_arr.push_back(record);
  }
}

const engine::Texture* Assets::getIconTextureByID(std::string_view name) {
  Assets* theme = live();
  return regionOf(theme ? &theme->icons_textureAtlas : nullptr, name);
}

// Builds a new image on each call, owned by the caller, over a texture that stays in the atlas.
std::unique_ptr<engine::Image> Assets::getIconImageByID(std::string_view name, double scale) {
  return imageOf(getIconTextureByID(name), scale);
}

const engine::Texture* Assets::getTextureByID(std::string_view name) {
  Assets* theme = live();
  return regionOf(theme ? &theme->gfx_textureAtlas : nullptr, name);
}

std::unique_ptr<engine::Image> Assets::getImageByID(std::string_view name, double scale) {
  return imageOf(getTextureByID(name), scale);
}

std::unique_ptr<kit::ImageLoader> Assets::getImageLoaderByID(std::string_view name, double scale) {
  auto loader = std::make_unique<kit::ImageLoader>(getTextureByID(name), static_cast<float>(scaleOr(scale)));
  loader->setSnapToPixels(true);
  loader->setMaintainAspectRatio(true);
  return loader;
}

// Unlike the plain image getters, this applies no scale; the caller sets the size.
std::unique_ptr<engine::Scale9Image> Assets::getScale9ImageByID(std::string_view name, engine::Rect grid) {
  return std::make_unique<engine::Scale9Image>(getTextureByID(name), grid);
}

// Draws a new texture on each call, outside the atlases, and gives it to the caller to own. A
// negative scale again means SCALE, and a rasteriser error is passed back, not logged.
platform::Result<std::unique_ptr<engine::Texture>> Assets::getTextureFromMCInstance(
    const engine::VectorGraphic& drawing, double scale, double extra) {
  auto bitmap = engine::Rasteriser::rasterise(drawing, scaleOr(scale), extra);
  if (!bitmap) return platform::Error{bitmap.error()};
  return engine::Texture::fromBitmap(std::move(bitmap).value());
}

}  // namespace vlback
