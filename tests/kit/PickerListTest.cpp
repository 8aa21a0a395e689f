#include "KitFixture.h"
#include "kit/PickerList.h"
#include "kit/PopUpManager.h"

using namespace kit;

namespace {

// The stylers are registered before the picker joins the stage, since its button gets its look at
// that point. The counters then show how often each part was styled. The stage owns the picker;
// `picker` only points at it.
struct PickerFixture : KitFixture {
  PickerList* picker = nullptr;
  int buttonStyled = 0, listStyled = 0;
  void SetUp() override {
    // What an application registers for every picker list's parts.
    kit->theme().setStyler<Button>(PickerList::DEFAULT_CHILD_STYLE_NAME_BUTTON,
                                   [this](Button&) { ++buttonStyled; });
    kit->theme().setStyler<List>(PickerList::DEFAULT_CHILD_STYLE_NAME_LIST, [this](List&) { ++listStyled; });
    auto p = std::make_unique<PickerList>();
    p->addStyleName("some_picker");
    p->setPrompt("Choose a time");
    p->setItems({std::string("07:00"), std::string("08:00"), std::string("09:00")});
    picker = p.get();
    stage.setRoot(std::move(p));
    picker->setPosition(20, 20);
    picker->validate();
  }
  // Asks the button for its place each time, so the tests do not depend on where the picker
  // stands.
  void tapButton() {
    const engine::Point at = picker->button().localToGlobal({5, 5});
    tap(at.x, at.y);
  }
};

}  // namespace

TEST_F(PickerFixture, ShowsThePromptUntilARowIsPickedFromThePopUp) {
  EXPECT_EQ(picker->button().label(), "Choose a time");
  EXPECT_EQ(buttonStyled, 1);
  tapButton();
  ASSERT_TRUE(picker->isOpen());
  EXPECT_EQ(listStyled, 1);
  EXPECT_TRUE(kit->popUps().isPopUp(picker->panel()));
  // Centred on the stage within the stock margins.
  const PickerPanel& panel = picker->panel();
  EXPECT_EQ(panel.actualWidth(), 320 - 48);
  EXPECT_NEAR(panel.y() + panel.actualHeight() / 2, 240, 1);
  const List& list = picker->list();
  int changes = 0;
  picker->onChange = [&] { ++changes; };
  const engine::Point row = list.rendererFor(1)->localToGlobal({10, 10});
  tap(row.x, row.y);
  EXPECT_FALSE(picker->isOpen());
  EXPECT_EQ(kit->popUps().count(), 0u);
  EXPECT_EQ(picker->selectedIndex(), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(picker->button().label(), "08:00");

  // Opened again, the chosen row shows selected; styled only once. Picking it again
  // closes the list and changes nothing.
  tapButton();
  EXPECT_TRUE(picker->list().rendererFor(1)->isSelected());
  EXPECT_EQ(listStyled, 1);
  const engine::Point same = picker->list().rendererFor(1)->localToGlobal({10, 10});
  tap(same.x, same.y);
  EXPECT_FALSE(picker->isOpen());
  EXPECT_EQ(changes, 1);
}

TEST_F(PickerFixture, ATouchOutsideClosesWithoutChangeAndTheOverlayBlocksTheRest) {
  tapButton();
  ASSERT_TRUE(picker->isOpen());
  int triggered = 0;
  picker->button().onTriggered = [&] { ++triggered; };
  // No row is hit, so the selection stays at -1, meaning none.
  tap(2, 2);  // on the overlay, outside the list
  EXPECT_FALSE(picker->isOpen());
  EXPECT_EQ(picker->selectedIndex(), -1);
  EXPECT_EQ(triggered, 0);
  EXPECT_TRUE(picker->setSelectedIndex(2));
  EXPECT_EQ(picker->button().label(), "09:00");
  // One past the last of three items: refused, and index 2 stays selected. Emptying the items then
  // drops the selection, which brings the prompt back.
  EXPECT_FALSE(picker->setSelectedIndex(3));
  picker->setItems({});
  EXPECT_EQ(picker->button().label(), "Choose a time");
  picker->openList();  // nothing to pick from: stays closed
  EXPECT_FALSE(picker->isOpen());
}

TEST_F(KitFixture, APickerListLabelsItsButtonAsItsListDoes) {
  // A theme's styler of every picker's list names the label field.
  kit->theme().setStyler<List>(PickerList::DEFAULT_CHILD_STYLE_NAME_LIST,
                               [](List& l) { l.setLabelField("name"); });
  auto& picker = static_cast<PickerList&>(stage.setRoot(std::make_unique<PickerList>()));
  picker.setItems(
      {ItemRecord{{"name", std::string("Within 5 km")}}, ItemRecord{{"name", std::string("Within 10 km")}}});
  // The list's styler sets the label field on the list alone, never on the picker. The button must
  // therefore get its text by the list's own rule, or it could not label a record.
  picker.openList();
  const engine::Point row = picker.list().rendererFor(1)->localToGlobal({10, 10});
  EXPECT_EQ(picker.list().rendererFor(1)->label(), "Within 10 km");
  tap(row.x, row.y);
  picker.validate();
  EXPECT_EQ(picker.button().label(), "Within 10 km");
}

// The width follows the typical item and not the shown label, so a short choice such as "07:00"
// sits in a button wide enough for the longer entry. The typical item is measured but never
// displayed or selected.
TEST_F(PickerFixture, TheTypicalItemSizesTheButton) {
  picker->setSelectedIndex(0);
  picker->validate();
  const float narrow = picker->actualWidth();
  picker->setTypicalItem(std::string("A much longer typical entry"));
  picker->validate();
  EXPECT_GT(picker->actualWidth(), narrow + 50);
  EXPECT_EQ(picker->button().label(), "07:00");
}

// The open list says what is picked, marks the current choice and shows it, and keeps
// the first choices in reach; cancel closes it with the choice as it was.
TEST_F(PickerFixture, TheOpenListHasATitleMarksTheChoiceAndCancelKeepsIt) {
  std::vector<std::any> miles;
  for (int i = 1; i <= 40; ++i) miles.push_back(std::to_string(i * 5) + " miles");
  picker->setItems(miles);
  picker->setTitle("Range");
  struct Case {
    int chosen;
    bool atTop;  // a choice of the first screenful leaves the list at its top
  };
  for (const Case c : {Case{1, true}, Case{30, false}, Case{39, false}}) {
    SCOPED_TRACE(c.chosen);
    ASSERT_TRUE(picker->setSelectedIndex(c.chosen));
    tapButton();
    ASSERT_TRUE(picker->isOpen());
    PickerPanel& panel = picker->panel();
    EXPECT_TRUE(panel.titleLabel().visible());
    EXPECT_EQ(panel.titleLabel().text(), "Range");
    // The title, the list and the cancel button stand one below the other inside the panel.
    const engine::Rect title = panel.titleLabel().boundsIn(&panel);
    const engine::Rect rows = picker->list().boundsIn(&panel);
    const engine::Rect cancel = panel.cancelButton().boundsIn(&panel);
    EXPECT_LE(title.y + title.height, rows.y);
    EXPECT_LE(rows.y + rows.height, cancel.y);
    EXPECT_LE(cancel.y + cancel.height, panel.actualHeight());
    EXPECT_LE(panel.actualHeight(), 480 - 48);
    List& list = picker->list();
    if (c.atTop) {
      EXPECT_EQ(list.verticalScrollPosition(), 0);
    }
    DefaultListItemRenderer* row = list.rendererFor(static_cast<std::size_t>(c.chosen));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isSelected());
    const engine::Rect shown = row->boundsIn(&list);
    EXPECT_GE(shown.y, 0);
    EXPECT_LE(shown.y + shown.height, list.actualHeight());
    // The first choice is in reach: the list scrolls back to it.
    list.scrollTo(0, 0);
    list.validate();
    ASSERT_NE(list.rendererFor(0), nullptr);
    EXPECT_GE(list.rendererFor(0)->boundsIn(&list).y, 0);

    int changes = 0;
    picker->onChange = [&] { ++changes; };
    const engine::Point at = panel.cancelButton().localToGlobal({5, 5});
    tap(at.x, at.y);
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(picker->selectedIndex(), c.chosen);
    EXPECT_EQ(changes, 0);
    picker->onChange = nullptr;
  }
}

// At the end (the kit goes) and when a screen's pop-ups are all closed at once, an open
// list is taken down before what holds it, whether the picker lies on the stage or in a
// modal pop-up of its own; a picker left standing opens again.
TEST_F(KitFixture, OpenPickerListsGoDownWithThePopUpsInOneOrder) {
  for (const bool inPopUp : {false, true}) {
    SCOPED_TRACE(inPopUp ? "in a pop-up" : "on the stage");
    for (const bool kitEnds : {false, true}) {
      SCOPED_TRACE(kitEnds ? "the kit ends" : "all pop-ups closed");
      if (!kit) kit = std::make_unique<Kit>(stage, timers, fonts, std::make_unique<StockTheme>(family));
      auto made = std::make_unique<PickerList>();
      made->setItems({std::string("00"), std::string("01")});
      PickerList* picker = made.get();
      engine::DisplayObject::Handle alive = picker->handle();
      if (inPopUp) {
        auto box = std::make_unique<Control>();
        box->addChild(std::move(made));
        kit->popUps().addPopUp(std::move(box), true, true);
      } else {
        stage.setRoot(std::move(made));
      }
      picker->openList();
      ASSERT_TRUE(picker->isOpen());
      ASSERT_EQ(kit->popUps().count(), inPopUp ? 2u : 1u);
      if (kitEnds) {
        kit.reset();
        EXPECT_EQ(static_cast<bool>(alive), !inPopUp);
      } else {
        kit->popUps().removeAll();
        EXPECT_EQ(kit->popUps().count(), 0u);
        if (!inPopUp) {
          picker->openList();
          EXPECT_TRUE(picker->isOpen());
          EXPECT_EQ(kit->popUps().count(), 1u);
          picker->closeList();
        }
      }
    }
  }
}
