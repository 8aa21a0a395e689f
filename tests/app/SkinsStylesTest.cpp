/*
 * Checks that the application's look reaches its controls: skins, icons, label formats, paddings
 * and sizes, by style name and by kind of control. The fixture launches on a phone at scale 0.8; a
 * test makes a control, usually names its style, joins it to the display and lets a frame pass,
 * after which the look is read back. Pictures are recognised by comparing textures with those of
 * the graphics atlas, so an expected skin is given as a region name. Many sizes are written as a
 * base measure times 0.8, often cut to a whole pixel.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "app/AppFixture.h"
#include "app/Assets.h"
#include "app/ui/TextLinkButton.h"
#include "app/ui/VLButton.h"
#include "app/ui/VLToggleButton.h"
#include "engine/Image.h"
#include "engine/Scale3Image.h"
#include "engine/Scale9Image.h"
#include "kit/Check.h"
#include "kit/GroupedList.h"
#include "kit/ImageLoader.h"
#include "kit/Kit.h"
#include "kit/List.h"
#include "kit/PickerList.h"
#include "kit/StockTheme.h"
#include "kit/TextInput.h"

using kit::ButtonState;
using vlback::Assets;

namespace {

// The graphics region a skin or picture shows, or "" where it shows none of the atlas.
std::string regionOf(const engine::DisplayObject* object) {
  // A null object fails all three casts and yields an empty string too, so a missing skin can be
  // passed straight in.
  const engine::Texture* texture = nullptr;
  if (auto* s3 = dynamic_cast<const engine::Scale3Image*>(object)) texture = s3->texture();
  if (auto* s9 = dynamic_cast<const engine::Scale9Image*>(object)) texture = s9->texture();
  if (auto* image = dynamic_cast<const engine::Image*>(object)) texture = image->texture();
  if (!texture) return "";
  // Compares textures by identity, not by content: one that isn't the atlas's own object has no
  // name here.
  for (const std::string& name : Assets::getInstance().gfx_textureAtlas->names())
    if (Assets::getInstance().gfx_textureAtlas->texture(name) == texture) return name;
  return "";
}

// The region of the first child of `container` (depth first) that shows one.
std::string firstRegionIn(const engine::DisplayObject& object) {
  // The object itself is tried before its children, and the search stops at the first region
  // found.
  if (std::string region = regionOf(&object); !region.empty()) return region;
  if (auto* container = dynamic_cast<const engine::DisplayObjectContainer*>(&object)) {
    for (std::size_t i = 0; i < container->numChildren(); ++i)
      if (std::string region = firstRegionIn(container->childAt(i)); !region.empty()) return region;
  }
  return "";
}

// Records with the one field that the lists below are told to use as their label.
std::vector<std::any> names(std::initializer_list<const char*> labels) {
  std::vector<std::any> out;
  for (const char* l : labels) out.emplace_back(kit::ItemRecord{{"name", std::string(l)}});
  return out;
}

// The application on a phone at SCALE 0.8.
struct StylesFixture : ::testing::Test {
  LaunchedApp launched{"android-small"};
  void SetUp() override {
    launched.launchToFirstScreen();
    // The expected numbers rest on this scale, so a test stops here if the profile's scale
    // changes.
    ASSERT_DOUBLE_EQ(vlback::Main::SCALE, 0.8);
  }
  template <class T>
  T& add(std::unique_ptr<T> control, const char* style = nullptr) {
    // The name goes on before the control joins the display, because a later renaming need not be
    // followed, as the pain spot below shows; the frame then lets the look be applied. The
    // application's root takes ownership, so the result is a plain reference.
    if (style) control->addStyleName(style);
    T& added = launched.main().addChild(std::move(control));
    launched.fake.advance(16);
    return added;
  }
};

}  // namespace

TEST_F(StylesFixture, ControlsWithoutANamedLookKeepTheStockLookAndTheApplicationsOwnButtonsGetNone) {
  kit::Kit* kit = kit::Kit::of(launched.main().stage());
  ASSERT_NE(dynamic_cast<kit::StockTheme*>(&kit->theme()), nullptr);

  auto& plain = add(std::make_unique<kit::Button>("Plain"));
  EXPECT_NE(plain.skinFor(ButtonState::Up), nullptr);
  EXPECT_NE(plain.skinFor(ButtonState::Down), plain.skinFor(ButtonState::Up));
  EXPECT_EQ(plain.labelFormatFor(ButtonState::Up)->family, Assets::getInstance().HelveticaRoman);

  auto& link = add(std::make_unique<vlback::TextLinkButton>("Link"));
  // Null, where the plain button above got a stock skin.
  EXPECT_EQ(link.skinFor(ButtonState::Up), nullptr);

  // A named look replaces the stock one instead of mixing with it.
  auto& close = add(std::make_unique<kit::Button>(), Assets::CLOSE_BUTTON);
  EXPECT_EQ(regionOf(close.skinFor(ButtonState::Up)), "close_btn");
  EXPECT_EQ(regionOf(close.skinFor(ButtonState::Down)), "close_btn");
  EXPECT_EQ(close.padding(), kit::Padding::all(0));
}

// Several of these names are seen working on their right kind in the other tests. A more special
// button counts as another kind: VLButton gets no arrow from the look that gives a Button one. A
// stock look may still apply, hence checks for "not this region" where null can't be expected.
TEST_F(StylesFixture, LooksGoOnlyToTheExactKindTheyAreRegisteredFor) {
  // Each control bears a name whose look belongs to another kind.
  auto& plainTime = add(std::make_unique<kit::Button>(), Assets::TIME_BUTTON);
  EXPECT_NE(regionOf(plainTime.skinFor(ButtonState::Up)), "timeButton_off");
  auto& menuArrow = add(std::make_unique<vlback::VLButton>("Next", nullptr, "", "", Assets::BUTTON_NEXT));
  EXPECT_EQ(menuArrow.iconFor(ButtonState::Up), nullptr);
  auto& toggleArrow =
      add(std::make_unique<vlback::VLToggleButton>("t", "08:00", nullptr), Assets::BUTTON_PREV);
  EXPECT_EQ(toggleArrow.iconFor(ButtonState::Up), nullptr);
  auto& checkedClose = add(std::make_unique<kit::Check>(), Assets::CLOSE_BUTTON);
  EXPECT_NE(regionOf(checkedClose.skinFor(ButtonState::Up)), "close_btn");
  auto& groupedRow =
      add(std::make_unique<kit::DefaultGroupedListItemRenderer>(), Assets::EX_LIST_ITEM_RENDERER);
  EXPECT_NE(regionOf(groupedRow.skinFor(ButtonState::Up)), "exList");
  auto& listAsGlossary = add(std::make_unique<kit::List>(), Assets::GLOSSARY_LIST);
  EXPECT_TRUE(listAsGlossary.itemRendererStyleNames().empty());
}

TEST_F(StylesFixture, ButtonsTakeTheirSkinsIconsAndLabels) {
  auto& time = add(std::make_unique<vlback::VLToggleButton>("t", "08:00", nullptr), Assets::TIME_BUTTON);
  EXPECT_EQ(regionOf(time.skinFor(ButtonState::Up)), "timeButton_off");
  // These four states share one skin; of the label colours below, only that of SelectedUp differs
  // from the rest.
  for (ButtonState s :
       {ButtonState::Down, ButtonState::SelectedUp, ButtonState::SelectedDown, ButtonState::SelectedHover})
    EXPECT_EQ(regionOf(time.skinFor(s)), "timeButton_on");
  EXPECT_EQ(time.labelFormatFor(ButtonState::Up)->color, 0x0074A5u);
  EXPECT_EQ(time.labelFormatFor(ButtonState::Down)->color, 0x0074A5u);
  EXPECT_EQ(time.labelFormatFor(ButtonState::SelectedUp)->color, 0x58585Au);
  EXPECT_EQ(time.labelFormatFor(ButtonState::SelectedDown)->color, 0x0074A5u);
  // 28 * 0.8 = 22.4 is cut to 22, while the padding of -5 isn't scaled.
  EXPECT_EQ(time.labelFormatFor(ButtonState::Up)->size, static_cast<int>(28 * 0.8));
  EXPECT_FLOAT_EQ(time.padding().top, -5);

  auto& next = add(std::make_unique<kit::Button>(), Assets::BUTTON_NEXT);
  EXPECT_EQ(regionOf(next.iconFor(ButtonState::Up)), "btnNext");
  EXPECT_EQ(regionOf(next.iconFor(ButtonState::Down)), "btnNext_d");
  EXPECT_FLOAT_EQ(next.iconFor(ButtonState::Up)->scaleX(), 0.8f);
  ASSERT_NE(next.skinFor(ButtonState::Up), nullptr);
  // The skin is present but all but invisible, so the arrow icon is what the user sees.
  EXPECT_FLOAT_EQ(next.skinFor(ButtonState::Up)->alpha(), 0.01f);

  auto& big = add(std::make_unique<kit::Button>(), Assets::BUTTON_TWITTER_BIG);
  EXPECT_EQ(regionOf(big.skinFor(ButtonState::Up)), "twitter_big");

  auto& contact = add(std::make_unique<kit::Button>("<b>Call</b>"), Assets::PRAC_BUTTON);
  EXPECT_EQ(contact.skinFor(ButtonState::Up), nullptr);
  EXPECT_EQ(contact.labelFormatFor(ButtonState::Up), Assets::getInstance().helvRom26Blue);
  EXPECT_FLOAT_EQ(contact.gap(), 12 * 0.8f);

  auto& check = add(std::make_unique<kit::Check>("Remind me"), Assets::VL_CHECK);
  EXPECT_EQ(regionOf(check.iconFor(ButtonState::Up)), "checkBoxUnChecked");
  EXPECT_EQ(regionOf(check.iconFor(ButtonState::SelectedUp)), "checkBoxChecked");
  // The 24 is not scaled; at 0.8 it would be 19. The gap on the next line is: 15 * 0.8 = 12.
  EXPECT_EQ(check.labelFormatFor(ButtonState::Up)->size, 24);
  EXPECT_FLOAT_EQ(check.gap(), 15 * 0.8f);

  // A pain spot keeps its look when it is renamed after joining the display.
  auto& spot = add(std::make_unique<kit::Check>(), Assets::VL_PAIN_SPOT);
  // Both names have a look for Check, so the swap would show if names were read again after
  // joining; the spot's icons must stay.
  spot.removeStyleName(Assets::VL_PAIN_SPOT);
  spot.addStyleName(Assets::VL_CHECK);
  launched.fake.advance(16);
  EXPECT_EQ(regionOf(spot.iconFor(ButtonState::Up)), "painLocBG");
  EXPECT_EQ(regionOf(spot.iconFor(ButtonState::SelectedUp)), "painLocCheck");
}

TEST_F(StylesFixture, ListRowsTakeTheirSharedSlicesPaddingsAndLabels) {
  auto list = std::make_unique<kit::List>();
  list->setSize(400, 600);
  list->setLabelField("name");
  list->setItems(names({"Cat's pose", "Side bends"}));
  auto& exercises = add(std::move(list), Assets::EXERCISE_LIST);
  // Lays out the list now, so that its rows exist when they are asked for.
  exercises.validate();
  kit::DefaultListItemRenderer* row = exercises.rendererFor(0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(regionOf(row->skinFor(ButtonState::Up)), "exList");
  EXPECT_EQ(regionOf(row->skinFor(ButtonState::Down)), "exList_d");
  EXPECT_EQ(row->labelFormatFor(ButtonState::Up), Assets::getInstance().helvRom30Orange);
  // 5 * 0.8 = 4 and 43 * 0.8 = 34.4, cut to 34; the row height of 85 becomes 68.
  EXPECT_EQ(row->padding(),
            (kit::Padding{0, 0, static_cast<float>(int(5 * 0.8)), static_cast<float>(int(43 * 0.8))}));
  EXPECT_FLOAT_EQ(row->height(), static_cast<float>(int(85 * 0.8)));
  // Rows share the atlas texture under one cut.
  EXPECT_EQ(
      dynamic_cast<engine::Scale3Image*>(row->skinFor(ButtonState::Up))->texture(),
      dynamic_cast<engine::Scale3Image*>(exercises.rendererFor(1)->skinFor(ButtonState::Up))->texture());

  auto pracList = std::make_unique<kit::List>();
  pracList->setSize(400, 600);
  pracList->setItems(names({"a"}));
  pracList->setLabelField("name");
  auto& practitioners = add(std::move(pracList), Assets::PRAC_LIST);
  practitioners.validate();
  ASSERT_NE(practitioners.rendererFor(0), nullptr);
  EXPECT_EQ(regionOf(practitioners.rendererFor(0)->skinFor(ButtonState::Up)), "pracList");
  EXPECT_FLOAT_EQ(practitioners.rendererFor(0)->padding().right, 60 * 0.8f);
  // 101 * 0.8 = 80.8 is cut to 80.
  EXPECT_FLOAT_EQ(practitioners.rendererFor(0)->height(), static_cast<float>(int(101 * 0.8)));
}

// Being last is judged within each group: A's second row ends its group, and B's only row is first
// and last at once and takes the last-row look. The first row of A is the only ordinary one.
TEST_F(StylesFixture, GlossaryGroupsEndOnTheLastRowLookUnderTheirHeaders) {
  auto list = std::make_unique<kit::GroupedList>();
  list->setSize(400, 800);
  list->itemAccess().labelField = "name";
  list->setGroups(
      {{std::string("A"), names({"Abdomen", "Acute&nbsp;pain"})}, {std::string("B"), names({"Back"})}});
  auto& glossary = add(std::move(list), Assets::GLOSSARY_LIST);
  glossary.validate();
  struct Row {
    int group, item;
    const char* up;
    const char* down;
  };
  for (const Row& r :
       {Row{0, 0, "glossaryList", "glossaryList_d"}, Row{0, 1, "glossaryListLast", "glossaryListLast_d"},
        Row{1, 0, "glossaryListLast", "glossaryListLast_d"}}) {
    kit::DefaultGroupedListItemRenderer* row = glossary.itemRendererFor(r.group, r.item);
    ASSERT_NE(row, nullptr) << r.group << "/" << r.item;
    EXPECT_EQ(regionOf(row->skinFor(ButtonState::Up)), r.up);
    EXPECT_EQ(regionOf(row->skinFor(ButtonState::Down)), r.down);
    EXPECT_EQ(row->labelFormatFor(ButtonState::Up), Assets::getInstance().helvRom30Dark);
    // 14 * 0.8 = 11.2 is cut to 11; the row height of 82 becomes 65 in the same way, from 65.6.
    EXPECT_FLOAT_EQ(row->padding().left, static_cast<float>(int(14 * 0.8)));
    EXPECT_FLOAT_EQ(row->padding().right, static_cast<float>(int(60 * 0.8)));
    EXPECT_FLOAT_EQ(row->height(), static_cast<float>(int(82 * 0.8)));
  }
  kit::DefaultGroupedListHeaderRenderer* header = glossary.headerRendererFor(1);
  ASSERT_NE(header, nullptr);
  // Searched for in depth, because the region may sit on a child rather than on the header itself.
  EXPECT_EQ(firstRegionIn(*header), "glosarryHeader");
  EXPECT_EQ(header->labelControl().textFormat(), Assets::getInstance().helvRom30White);
  EXPECT_FLOAT_EQ(header->padding().left, static_cast<float>(int(20 * 0.8)));
}

TEST_F(StylesFixture, TextInputAndPickerListsTakeTheApplicationsLook) {
  auto& input = add(std::make_unique<kit::TextInput>(), Assets::TEXT_INPUT);
  EXPECT_EQ(firstRegionIn(input), "textInputBG");
  // 16 * 0.8 = 12.8 is cut to 12 and 20 * 0.8 = 16 stays whole; the height of 70 becomes 56.
  EXPECT_EQ(input.padding(),
            (kit::Padding{static_cast<float>(int(16 * 0.8)), static_cast<float>(int(20 * 0.8)), 0,
                          static_cast<float>(int(20 * 0.8))}));
  EXPECT_FLOAT_EQ(input.height(), 70 * 0.8f);

  // Every picker list, named or not, gets the picker button and exercise-row pop-ups.
  for (const char* style : {Assets::PICKER_LIST, static_cast<const char*>(nullptr)}) {
    // A null style makes add() name nothing, which covers the unnamed picker; everything in the
    // loop but the last check expects the same of both.
    auto picker = std::make_unique<kit::PickerList>();
    picker->setSize(300, 60);
    picker->setItems({std::string("08:00"), std::string("09:00")});
    auto& added = add(std::move(picker), style);
    EXPECT_EQ(regionOf(added.button().skinFor(ButtonState::Up)), "pickerBG");
    EXPECT_EQ(regionOf(added.button().skinFor(ButtonState::Down)), "pickerBG_d");
    EXPECT_EQ(added.button().iconFor(ButtonState::Up), nullptr);
    EXPECT_EQ(added.button().labelFormatFor(ButtonState::Up)->size, static_cast<int>(28 * 0.8));
    EXPECT_FLOAT_EQ(added.button().padding().right, 60 * 0.8f);
    // The pop-up's rows are read only after the list is open and a frame has passed.
    added.openList();
    launched.fake.advance(16);
    kit::DefaultListItemRenderer* row = added.list().rendererFor(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(regionOf(row->skinFor(ButtonState::Up)), "exList");
    EXPECT_EQ(row->label(), "08:00");
    EXPECT_EQ(row->labelFormatFor(ButtonState::Up)->color, 0xDF771Cu);
    EXPECT_EQ(row->labelFormatFor(ButtonState::Up)->size, static_cast<int>(30 * 0.8));
    added.closeList();
    // Two checks in one: the named picker must have zero margins on every side, and the unnamed
    // one must not.
    EXPECT_EQ(added.popUpMargins() == kit::Padding::all(0), style != nullptr);
  }
}

TEST_F(StylesFixture, ExerciseGridCellsShowTheThumbnailPictureAtTheScaleWithoutLabel) {
  ASSERT_FALSE(Assets::getInstance().ex_videoThumbs_arr.empty());
  std::vector<std::any> thumbs(Assets::getInstance().ex_videoThumbs_arr.begin(),
                               Assets::getInstance().ex_videoThumbs_arr.begin() + 2);
  auto list = std::make_unique<kit::List>();
  list->setSize(600, 800);
  list->setItems(std::move(thumbs));
  auto& grid = add(std::move(list), Assets::EXERCISE_GRID_LIST);
  grid.validate();
  kit::DefaultListItemRenderer* cell = grid.rendererFor(1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->padding(), kit::Padding::all(0));
  // With neither skin nor padding the cell is just its picture, shown at the application's scale.
  EXPECT_EQ(cell->skinFor(ButtonState::Up), nullptr);
  EXPECT_FLOAT_EQ(cell->iconTextureScale(), 0.8f);
  ASSERT_NE(cell->iconLoader(), nullptr);
  // Cell 1 must carry the second thumbnail's source, which ties each cell to the item of the same
  // index.
  EXPECT_EQ(cell->iconLoader()->source(), Assets::getInstance().ex_videoThumbs_arr[1].iconSource);
}
