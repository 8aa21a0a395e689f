/*
 * Registers the application's named looks on a kit theme: for a pair of control type and style
 * name, a function that dresses such a control in skins, icons, fonts, paddings and heights.
 * Skins::registerOn installs nearly all of them and the pop-up overlay, while registerGridOn adds
 * the exercise grid apart. Both go through look(), which clears a control's stock parts before the
 * named styler runs. List looks style no rows themselves: they name a row style, registered
 * separately, and hand over the label settings that vary between lists. Textures and shared fonts
 * come from Assets, and most measures are multiplied by Main::SCALE.
 */
#include "app/Skins.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/ui/PainLevelButton.h"
#include "app/ui/VLButton.h"
#include "app/ui/VLToggleButton.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/Scale3Image.h"
#include "engine/Scale9Image.h"
#include "kit/Button.h"
#include "kit/Check.h"
#include "kit/GroupedList.h"
#include "kit/ItemRenderer.h"
#include "kit/List.h"
#include "kit/PickerList.h"
#include "kit/PickerPanel.h"
#include "kit/TextInput.h"
#include "kit/Theme.h"

namespace vlback {

namespace {

// The middle cell of a nine-slice background: it stretches with the button while the corners keep
// their size. These numbers describe the artwork and go to Assets unscaled, so new artwork with
// other corners needs new numbers here.
constexpr engine::Rect MENU_BUTTON_CENTRE{17, 16, 9, 50};
constexpr engine::Rect HEADER_BUTTON_CENTRE{18, 15, 6, 36};

// The cast drops the fraction towards zero, for negative values too. With a SCALE of 0.5, 85 gives
// 42 and -5 gives -2.
int scaled(double pixels) {
  return static_cast<int>(pixels * Main::SCALE);
}

// Keeps the fraction that scaled() drops: with a SCALE of 0.5, -5 stays -2.5. Swapping one helper
// for the other can move a layout by up to a pixel.
float scaledF(double pixels) {
  return static_cast<float>(pixels * Main::SCALE);
}

constexpr std::uint32_t DARK = 0x58585A;
constexpr std::uint32_t ORANGE = 0xDF771C;
constexpr std::uint32_t TIME_BLUE = 0x0074A5;
constexpr std::uint32_t PROMPT_GREY = 0xA9A9AC;

// Uses the size as given, cut to a whole number. Callers that want it to follow the screen
// multiply by Main::SCALE first: 28 at a SCALE of 0.5 asks for size 14.
engine::TextFormatPtr roman(double size, std::uint32_t color) {
  return engine::makeTextFormat(Assets::getInstance().HelveticaRoman, static_cast<int>(size), color);
}

// A named look is a whole look: the parts it leaves unsaid stay at the control's plain
// defaults instead of taking the stock look's, so it claims them first. Values the
// screen's own code set on the control still win over both.
void claimWholeLook(kit::Button& button) {
  // Goes through the states by number, so the values of ButtonState must run without gaps from 0
  // to STATE_COUNT - 1. A skin, icon or label format left out here would let the stock look show
  // through in that state.
  for (std::size_t i = 0; i < kit::Button::STATE_COUNT; ++i) {
    const auto state = static_cast<kit::ButtonState>(i);
    button.setSkin(state, nullptr);
    button.setIcon(state, nullptr);
    button.setLabelFormat(state, nullptr);
  }
  button.setPadding(0);
  button.setGap(0);
}
// The application's own button kinds get no stock look, and keep the icon they were made with.
void claimWholeLook(VLButton&) {}
void claimWholeLook(VLToggleButton&) {}
void claimWholeLook(kit::List& list) {
  list.setBackgroundSkin(nullptr);
}
void claimWholeLook(kit::GroupedList& list) {
  list.setBackgroundSkin(nullptr);
}
void claimWholeLook(kit::DefaultGroupedListHeaderRenderer& header) {
  header.setBackgroundSkin(nullptr);
  header.setPadding(0);
}
// The focused background is claimed along with the plain one, or a named look that sets just the
// plain one would take on the stock look's background once the field gets the focus.
void claimWholeLook(kit::TextInput& input) {
  input.setBackgroundSkin(nullptr);
  input.setBackgroundFocusedSkin(nullptr);
  input.setPadding(0);
}
void claimWholeLook(kit::PickerList& picker) {
  picker.setPopUpMargins(kit::Padding::all(0));
}
void claimWholeLook(kit::PickerPanel& panel) {
  panel.setBackgroundSkin(nullptr);
  panel.setPadding(0);
  panel.setGap(0);
}
// Claims nothing, yet has to exist: look<kit::Label> calls claimWholeLook and would not compile
// without an overload that takes a label.
void claimWholeLook(kit::Label&) {}

// Registers a styler for controls of type T that carry this style name. The claim has to come
// first, since after the styler it would wipe what was just set. T's overload is chosen at compile
// time: a type with none of its own, such as kit::Check or a list row, gets the one for its
// nearest base class. Overloads for kit types must stand above this template, because the call
// does not find ones declared later.
template <class T>
void look(kit::Theme& theme, std::string_view name, std::function<void(T&)> styler) {
  theme.setStyler<T>(name, [styler = std::move(styler)](T& control) {
    claimWholeLook(control);
    styler(control);
  });
}

// A 3-slice cut of a graphics region; the cut is described once and every control
// shares the atlas texture under it.
struct Slice3 {
  // The atlas name of the artwork, kept as a bare pointer, so it must outlive the slice; string
  // literals do. The two sizes after it go to Scale3Image unscaled and in this order.
  const char* region;
  float first;
  float second;
};

// Makes a new image on each call, because the control that receives it owns it. Two states, or two
// controls, therefore need a call each even when they show the same artwork.
std::unique_ptr<engine::DisplayObject> slice3(const Slice3& slice) {
  return std::make_unique<engine::Scale3Image>(Assets::getTextureByID(slice.region), slice.first,
                                               slice.second);
}

// In these pairs the name ending in _d is the artwork for the pressed state, and both halves carry
// the same cut, so a row keeps its proportions when touched.
constexpr Slice3 EX_LIST{"exList", 20, 10}, EX_LIST_D{"exList_d", 20, 10};
constexpr Slice3 GLOSSARY{"glossaryList", 15, 8}, GLOSSARY_D{"glossaryList_d", 15, 8};
constexpr Slice3 GLOSSARY_LAST{"glossaryListLast", 15, 8}, GLOSSARY_LAST_D{"glossaryListLast_d", 15, 8};
constexpr Slice3 PRAC{"pracList", 10, 6}, PRAC_D{"pracList_d", 10, 6};
constexpr Slice3 PICKER{"pickerBG", 15, 6}, PICKER_D{"pickerBG_d", 15, 6};
constexpr Slice3 TEXT_INPUT_BG{"textInputBG", 15, 4};

// The style name doubles as the texture name, with "_d" added for the pressed artwork. The
// notification style is the exception: it borrows the light grey background and is told apart by
// its orange label. A new style that has no artwork of its own needs the same kind of
// substitution, or the lookup would use a name that belongs to no texture.
void menuButton(VLButton& button, const std::string& style, bool isOnTablet) {
  const std::string texture = style == Assets::NOTIFICATION_BUTTON ? Assets::LIGHT_GREY_BUTTON : style;
  button.setDefaultSkin(Assets::getScale9ImageByID(texture, MENU_BUTTON_CENTRE));
  button.setDownSkin(Assets::getScale9ImageByID(texture + "_d", MENU_BUTTON_CENTRE));
  if (style == Assets::NOTIFICATION_BUTTON) {
    button.setDefaultLabelFormat(Assets::getInstance().helvRom30Orange);
  } else if (style == Assets::LIGHT_GREY_BUTTON) {
    button.setDefaultLabelFormat(Assets::getInstance().helvRom30Green());
  } else {
    // The coloured buttons share a white label, a size smaller on a tablet: 28 instead of 30 by
    // the formats' names. The two grey-backed styles above ignore isOnTablet.
    button.setDefaultLabelFormat(isOnTablet ? Assets::getInstance().helvRom28White
                                            : Assets::getInstance().helvRom30White);
  }
  // The negative top and positive bottom padding together lift the label: at a SCALE of 0.5 they
  // come to -3 and 2. BUTTON_HEIGHT is taken from Assets as it stands, without scaled().
  button.setPaddingBottom(static_cast<float>(scaled(4)));
  button.setPaddingTop(static_cast<float>(scaled(-6)));
  button.setPaddingLeft(static_cast<float>(scaled(30)));
  button.setGap(static_cast<float>(scaled(17)));
  button.setHeight(static_cast<float>(Assets::getInstance().BUTTON_HEIGHT));
}

void headerButton(kit::Button& button) {
  button.setDefaultSkin(Assets::getScale9ImageByID("header_button", HEADER_BUTTON_CENTRE));
  button.setDownSkin(Assets::getScale9ImageByID("header_button_d", HEADER_BUTTON_CENTRE));
  button.setDefaultLabelFormat(Assets::getInstance().helRom28Dark);
  button.setHorizontalAlign(kit::HorizontalAlign::Left);
  button.setVerticalAlign(kit::VerticalAlign::Middle);
  // This lift is a fixed -5, while the height below follows SCALE.
  button.setPaddingTop(-5);
  button.setHeight(static_cast<float>(scaled(75)));
}

// Takes over the image and sets it as the default skin alone, so these picture buttons have no
// pressed artwork of their own. The picture is the whole button: no label format is given.
void imageSkin(kit::Button& button, std::unique_ptr<engine::Image> image) {
  button.setDefaultSkin(std::move(image));
}

void arrowButton(kit::Button& button, const std::string& style) {
  // An almost invisible quad serves as the skin, so the button has a body of 80 by 80 whatever the
  // size of the arrow, which is drawn as an icon on top. The 80 is not scaled.
  auto hitArea = std::make_unique<engine::Quad>(80, 80, engine::Color::fromRgb(0xFFFFFF));
  hitArea->setAlpha(0.01f);
  button.setDefaultSkin(std::move(hitArea));
  button.setDefaultIcon(Assets::getImageByID(style));
  button.setDownIcon(Assets::getImageByID(style + "_d"));
}

void timeButton(VLToggleButton& button) {
  button.setDefaultSkin(slice3({"timeButton_off", 16, 10}));
  // Pressing and being selected share the "on" artwork, so the button already looks switched on
  // under the finger. The call stands inside the loop because each state must own its own image.
  for (kit::ButtonState state : {kit::ButtonState::Down, kit::ButtonState::SelectedUp,
                                 kit::ButtonState::SelectedDown, kit::ButtonState::SelectedHover})
    button.setSkin(state, slice3({"timeButton_on", 16, 10}));
  const engine::TextFormatPtr blue = roman(28 * Main::SCALE, TIME_BLUE);
  button.setDefaultLabelFormat(blue);
  // SelectedDown is named apart from the selected format below: a selected button has dark text,
  // and turns blue again while pressed.
  button.setLabelFormat(kit::ButtonState::SelectedDown, blue);
  button.setSelectedLabelFormat(roman(28 * Main::SCALE, DARK));
  button.setHorizontalAlign(kit::HorizontalAlign::Center);
  button.setVerticalAlign(kit::VerticalAlign::Middle);
  button.setPaddingTop(-5);
}

// The font size and the cut are fixed numbers here, unlike in timeButton, where the font follows
// SCALE.
void painLevelButton(PainLevelButton& button) {
  button.setDefaultSkin(slice3({"pain_level_btn", 28, 20}));
  button.setDownSkin(slice3({"pain_level_btn_d", 28, 20}));
  button.setDefaultLabelFormat(engine::makeTextFormat(Assets::getInstance().HelveticaLight, 28, DARK));
  button.setHorizontalAlign(kit::HorizontalAlign::Left);
  button.setVerticalAlign(kit::VerticalAlign::Middle);
  button.setPaddingTop(-5);
}

// Sets no label format, because two lists share this row: the exercise list and the picker pop-up
// each supply their own through their renderer properties. A change here alters both.
void exerciseRow(kit::DefaultListItemRenderer& row) {
  row.setDefaultSkin(slice3(EX_LIST));
  row.setDownSkin(slice3(EX_LIST_D));
  row.setHorizontalAlign(kit::HorizontalAlign::Left);
  row.setPaddingLeft(static_cast<float>(scaled(43)));
  row.setPaddingBottom(static_cast<float>(scaled(5)));
  row.setHeight(static_cast<float>(scaled(85)));
}

// Ordinary and last rows of a glossary group differ just in the artwork passed in, so their
// paddings and height stay equal by sharing this code.
void glossaryRow(kit::DefaultGroupedListItemRenderer& row, const Slice3& up, const Slice3& down) {
  row.setDefaultSkin(slice3(up));
  row.setDownSkin(slice3(down));
  row.setHorizontalAlign(kit::HorizontalAlign::Left);
  row.setPaddingLeft(static_cast<float>(scaled(14)));
  row.setPaddingRight(static_cast<float>(scaled(60)));
  row.setHeight(static_cast<float>(scaled(82)));
}

// The box is drawn as an icon that changes with selection, not as a skin; the skins stay cleared
// by claimWholeLook.
void checkBox(kit::Check& check, const char* icon, const char* selectedIcon) {
  check.setIcon(Assets::getImageByID(icon));
  check.setSelectedIcon(Assets::getImageByID(selectedIcon));
}

void registerButtons(kit::Theme& theme) {
  for (const char* style : {Assets::BUTTON_NEXT, Assets::BUTTON_PREV}) {
    // The lambda keeps its own copy of the name, since it runs long after this loop has ended;
    // arrowButton uses it to look up the icons.
    look<kit::Button>(theme, style, [style = std::string(style)](kit::Button& b) { arrowButton(b, style); });
  }
  look<VLToggleButton>(theme, Assets::TIME_BUTTON, [](VLToggleButton& b) { timeButton(b); });
  look<PainLevelButton>(theme, Assets::PAIN_LEVEL_BUTTON, [](PainLevelButton& b) { painLevelButton(b); });
  look<kit::Button>(theme, Assets::BUTTON_FB_BIG,
                    [](kit::Button& b) { imageSkin(b, Assets::getImageByID("fb_big")); });
  look<kit::Button>(theme, Assets::BUTTON_TWITTER_BIG,
                    [](kit::Button& b) { imageSkin(b, Assets::getImageByID("twitter_big")); });
  // No skin is set after the claim has cleared them, so the button shows as text alone. Its label
  // is read as HTML, so text put into it must have its special characters escaped.
  look<kit::Button>(theme, Assets::PRAC_BUTTON, [](kit::Button& b) {
    b.setDefaultLabelFormat(Assets::getInstance().helvRom26Blue);
    b.setLabelHtml(true);
    b.setGap(scaledF(12));
  });
  look<kit::Check>(theme, Assets::VL_CHECK, [](kit::Check& c) {
    checkBox(c, "checkBoxUnChecked", "checkBoxChecked");
    c.setGap(scaledF(15));
    c.setDefaultLabelFormat(roman(24, DARK));
  });
  look<kit::Check>(theme, Assets::VL_PAIN_SPOT, [](kit::Check& c) {
    checkBox(c, "painLocBG", "painLocCheck");
    // Blanks the label so that just the spot and its tick show.
    c.setLabel("");
  });
}

void registerLists(kit::Theme& theme) {
  // The list look and its row look are joined by the style name alone: the name given here must be
  // the one under which the row look is registered, or the rows lose their look.
  look<kit::List>(theme, Assets::EXERCISE_LIST, [](kit::List& list) {
    list.setItemRendererStyleNames({Assets::EX_LIST_ITEM_RENDERER});
    list.setItemRendererProperties([](kit::DefaultListItemRenderer& row) {
      row.setDefaultLabelFormat(Assets::getInstance().helvRom30Orange);
    });
  });
  look<kit::DefaultListItemRenderer>(theme, Assets::EX_LIST_ITEM_RENDERER, exerciseRow);
  look<kit::List>(theme, Assets::PRAC_LIST, [](kit::List& list) {
    list.setItemRendererStyleNames({Assets::PRAC_LIST_ITEM_RENDERER});
    list.setItemRendererProperties([](kit::DefaultListItemRenderer& row) {
      row.setDefaultLabelFormat(Assets::getInstance().helRom28Dark);
      // Labels in this list are HTML, as in the glossary rows below, so plain text with a "<" or
      // "&" must be escaped before it reaches them.
      row.setLabelHtml(true);
    });
  });
  look<kit::DefaultListItemRenderer>(theme, Assets::PRAC_LIST_ITEM_RENDERER,
                                     [](kit::DefaultListItemRenderer& row) {
                                       row.setDefaultSkin(slice3(PRAC));
                                       row.setDownSkin(slice3(PRAC_D));
                                       row.setHorizontalAlign(kit::HorizontalAlign::Left);
                                       row.setPaddingLeft(0);
                                       row.setPaddingRight(scaledF(60));
                                       row.setHeight(static_cast<float>(scaled(101)));
                                     });
  look<kit::GroupedList>(theme, Assets::GLOSSARY_LIST, [](kit::GroupedList& list) {
    list.setItemRendererStyleNames({Assets::GLOSSARY_LIST_ITEM_RENDERER});
    // The last row of a group has its own style name and so its own artwork; the label properties
    // below are set once on the list and not in either row look.
    list.setLastItemRendererStyleNames({Assets::GLOSSARY_LAST});
    list.setHeaderRendererStyleNames({Assets::GLOSSARY_HEADER_RENDERER});
    list.setItemRendererProperties([](kit::DefaultGroupedListItemRenderer& row) {
      row.setDefaultLabelFormat(Assets::getInstance().helvRom30Dark);
      row.setLabelHtml(true);
      row.setLabelWordWrap(true);
    });
    list.setHeaderRendererProperties([](kit::DefaultGroupedListHeaderRenderer& header) {
      header.setLabelFormat(Assets::getInstance().helvRom30White);
    });
  });
  look<kit::DefaultGroupedListItemRenderer>(
      theme, Assets::GLOSSARY_LIST_ITEM_RENDERER,
      [](kit::DefaultGroupedListItemRenderer& row) { glossaryRow(row, GLOSSARY, GLOSSARY_D); });
  look<kit::DefaultGroupedListItemRenderer>(
      theme, Assets::GLOSSARY_LAST,
      [](kit::DefaultGroupedListItemRenderer& row) { glossaryRow(row, GLOSSARY_LAST, GLOSSARY_LAST_D); });
  look<kit::DefaultGroupedListHeaderRenderer>(
      theme, Assets::GLOSSARY_HEADER_RENDERER, [](kit::DefaultGroupedListHeaderRenderer& header) {
        header.setBackgroundSkin(Assets::getImageByID("glosarryHeader"));
        header.setPaddingLeft(static_cast<float>(scaled(20)));
      });
}

void registerInputs(kit::Theme& theme) {
  look<kit::TextInput>(theme, Assets::TEXT_INPUT, [](kit::TextInput& input) {
    input.setBackgroundSkin(slice3(TEXT_INPUT_BG));
    input.setPaddingLeft(static_cast<float>(scaled(20)));
    input.setPaddingRight(static_cast<float>(scaled(20)));
    input.setPaddingTop(static_cast<float>(scaled(16)));
    // Prompt and typed text share font and size and differ in colour alone, so the text does not
    // shift when typing replaces the prompt.
    input.setPromptFormat(roman(30 * Main::SCALE, PROMPT_GREY));
    input.setTextFormat(roman(30 * Main::SCALE, DARK));
    input.setHeight(scaledF(70));
  });
  look<kit::PickerList>(theme, Assets::PICKER_LIST,
                        [](kit::PickerList& picker) { picker.setPopUpMargins(kit::Padding::all(0)); });
  // Every picker list, named or not, shows its button and pop-up rows in the
  // application's look.
  look<kit::Button>(theme, kit::PickerList::DEFAULT_CHILD_STYLE_NAME_BUTTON, [](kit::Button& button) {
    button.setDefaultSkin(slice3(PICKER));
    button.setDownSkin(slice3(PICKER_D));
    button.setDefaultLabelFormat(roman(28 * Main::SCALE, DARK));
    button.setHorizontalAlign(kit::HorizontalAlign::Left);
    button.setVerticalAlign(kit::VerticalAlign::Middle);
    button.setPaddingLeft(scaledF(20));
    button.setPaddingRight(scaledF(60));
    button.setPaddingTop(scaledF(-5));
    button.setHeight(scaledF(75));
  });
  look<kit::List>(theme, kit::PickerList::DEFAULT_CHILD_STYLE_NAME_LIST, [](kit::List& list) {
    // Borrows the exercise list's row look, then sets its own label format and selected state on
    // top.
    list.setItemRendererStyleNames({Assets::EX_LIST_ITEM_RENDERER});
    list.setItemRendererProperties([](kit::DefaultListItemRenderer& row) {
      row.setDefaultLabelFormat(roman(30 * Main::SCALE, ORANGE));
      // The current choice shows pressed, in dark grey, so it reads as the one chosen.
      row.setSkin(kit::ButtonState::SelectedUp, slice3(EX_LIST_D));
      row.setSelectedLabelFormat(roman(30 * Main::SCALE, DARK));
    });
  });
  // The pop-up of every picker: the pop-ups' own background, a title like theirs, and a
  // cancel button in the light grey of the reminder's action.
  look<kit::PickerPanel>(theme, kit::PickerList::DEFAULT_CHILD_STYLE_NAME_PANEL, [](kit::PickerPanel& panel) {
    // The centre rectangle belongs to the tipBG artwork, as MENU_BUTTON_CENTRE does to the menu
    // buttons, and is not scaled.
    panel.setBackgroundSkin(Assets::getScale9ImageByID("tipBG", {20, 20, 26, 16}));
    panel.setPadding(scaledF(30));
    panel.setGap(scaledF(16));
  });
  look<kit::Label>(theme, kit::PickerPanel::DEFAULT_CHILD_STYLE_NAME_TITLE, [](kit::Label& title) {
    title.setTextFormat(engine::makeTextFormat(Assets::getInstance().HelveticaLight,
                                               static_cast<int>(40 * Main::SCALE), 0x472F91));
  });
  // Repeats the light grey case of menuButton, which takes a VLButton and so cannot dress this
  // plain kit button. Keep the artwork, font, paddings and height in step with it. The alignment
  // is set here because this look states it for itself.
  look<kit::Button>(theme, kit::PickerPanel::DEFAULT_CHILD_STYLE_NAME_CANCEL, [](kit::Button& button) {
    button.setDefaultSkin(Assets::getScale9ImageByID(Assets::LIGHT_GREY_BUTTON, MENU_BUTTON_CENTRE));
    button.setDownSkin(
        Assets::getScale9ImageByID(std::string(Assets::LIGHT_GREY_BUTTON) + "_d", MENU_BUTTON_CENTRE));
    button.setDefaultLabelFormat(Assets::getInstance().helvRom30Green());
    button.setHorizontalAlign(kit::HorizontalAlign::Center);
    button.setVerticalAlign(kit::VerticalAlign::Middle);
    button.setPaddingBottom(static_cast<float>(scaled(4)));
    button.setPaddingTop(static_cast<float>(scaled(-6)));
    button.setHeight(static_cast<float>(Assets::getInstance().BUTTON_HEIGHT));
  });
}

}  // namespace

void Skins::registerOn(kit::Theme& theme, bool isOnTablet) {
  for (const char* style :
       {Assets::RED_BUTTON, Assets::BLUE_BUTTON, Assets::ORANGE_BUTTON, Assets::YELLOW_BUTTON,
        Assets::GREEN_BUTTON, Assets::VIOLET_BUTTON, Assets::DARK_GREY_BUTTON, Assets::LIGHT_GREY_BUTTON,
        Assets::NOTIFICATION_BUTTON}) {
    // Both captures are copies, so whether the device counts as a tablet is settled at
    // registration: a later change would need the looks registered again.
    look<VLButton>(theme, style, [style = std::string(style), isOnTablet](VLButton& button) {
      menuButton(button, style, isOnTablet);
    });
  }
  look<kit::Button>(theme, Assets::BUTTON_HEADER, [](kit::Button& button) { headerButton(button); });
  look<kit::Button>(theme, Assets::BUTTON_FB,
                    [](kit::Button& b) { imageSkin(b, Assets::getIconImageByID("Ico_FBColor")); });
  look<kit::Button>(theme, Assets::BUTTON_TWITTER,
                    [](kit::Button& b) { imageSkin(b, Assets::getIconImageByID("Ico_Twitter")); });
  look<kit::Button>(theme, Assets::CLOSE_BUTTON,
                    [](kit::Button& b) { imageSkin(b, Assets::getImageByID("close_btn")); });
  registerButtons(theme);
  registerLists(theme);
  registerInputs(theme);
  // Makes a fresh overlay per call, owned by the caller. It is white at 0.8, so what lies beneath
  // shows through at a fifth of its strength. The quad is 1 by 1, so whoever shows it must stretch
  // it over the area to be covered.
  theme.popUpOverlayFactory = [] {
    auto overlay = std::make_unique<engine::Quad>(1, 1, engine::Color::fromRgb(0xFFFFFF));
    overlay->setAlpha(0.8f);
    return std::unique_ptr<engine::DisplayObject>(std::move(overlay));
  };
}

void Skins::registerGridOn(kit::Theme& theme) {
  look<kit::List>(theme, Assets::EXERCISE_GRID_LIST, [](kit::List& list) {
    list.setItemRendererStyleNames({Assets::EX_GRID_LIST_ITEM_RENDERER});
    // The pointer form of any_cast gives null for an item of another type instead of throwing, and
    // the cell then gets no icon. The match is exact: the list must hold ThumbRecord values, not
    // pointers to them.
    list.setIconSourceFunction([](const std::any& item) -> const engine::Texture* {
      const auto* record = std::any_cast<Assets::ThumbRecord>(&item);
      return record ? record->iconSource : nullptr;
    });
  });
  // A grid cell is just its thumbnail: no label, no padding and no background. The texture is
  // scaled by SCALE here because it comes straight from the record and not through a sized skin.
  look<kit::DefaultListItemRenderer>(theme, Assets::EX_GRID_LIST_ITEM_RENDERER,
                                     [](kit::DefaultListItemRenderer& cell) {
                                       cell.setPadding(0);
                                       cell.setHasLabel(false);
                                       cell.setIconTextureScale(static_cast<float>(Main::SCALE));
                                     });
}

}  // namespace vlback
