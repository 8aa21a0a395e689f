// Keyboard use of the kit: the Tab order, the pop-up trap and focus return, each key on
// each control kind, the focus ring, accessible names and hover.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "kit/Button.h"
#include "kit/Check.h"
#include "kit/FocusManager.h"
#include "kit/FocusRing.h"
#include "kit/GroupedList.h"
#include "kit/List.h"
#include "kit/PickerList.h"
#include "kit/PopUpManager.h"
#include "kit/ScrollText.h"
#include "kit/TextInput.h"
#include "kit/TiledRowsLayout.h"

using namespace kit;

namespace {

struct FocusFixture : KitFixture {
  Control* root = nullptr;
  void SetUp() override {
    auto r = std::make_unique<Control>();
    r->setSize(320, 480);
    root = r.get();
    stage.setRoot(std::move(r));
  }
  FocusManager& focus() { return kit->focusManager(); }
  template <class T = Button>
  T& add(engine::DisplayObjectContainer& parent, const std::string& label, float x, float y, float w = 60,
         float h = 30) {
    auto made = std::make_unique<T>(label);
    made->setPosition(x, y);
    made->setSize(w, h);
    T& ref = parent.addChild(std::move(made));
    ref.validate();
    return ref;
  }
  Button& add(const std::string& label, float x, float y) { return add(*root, label, x, y); }
  std::vector<std::string> order() {
    std::vector<std::string> names;
    for (Control* c : focus().focusOrder()) names.push_back(c->accessibleName());
    return names;
  }
  std::string focusedName() {
    Control* c = focus().focused();
    return c ? c->focusedPartName() : "none";
  }
  bool key(std::int32_t code, bool shift = false) { return kit->pressKey(code, shift); }
  void tab(int times = 1) {
    for (int i = 0; i < times; ++i) key(SDLK_TAB);
  }
};

TEST_F(FocusFixture, TabVisitsRowsTopDownLeftToRightAndWraps) {
  // Added out of order; rows need not share a top. The group at the left (a side menu)
  // comes before the content beside it; hidden, disabled and untouchable controls are
  // skipped, and so is a button's own label.
  add("C", 200, 100);
  add("B", 100, 8);
  add("D", 20 + 100, 104);
  add("A", 240, 0).setAccessibleName("Close");
  auto menu = std::make_unique<Control>();
  menu->setFocusGroup(true);
  menu->setSize(90, 480);
  Control& side = root->addChild(std::move(menu));
  add(side, "M2", 10, 300);
  add(side, "M1", 10, 200);
  add("hidden", 10, 400).setVisible(false);
  add("off", 80, 400).setEnabled(false);
  add("untouchable", 150, 400).setTouchable(false);
  EXPECT_EQ(order(), (std::vector<std::string>{"M1", "M2", "B", "Close", "D", "C"}));

  EXPECT_EQ(focusedName(), "none");
  tab();
  EXPECT_EQ(focusedName(), "M1");
  tab(5);
  EXPECT_EQ(focusedName(), "C");
  tab();
  EXPECT_EQ(focusedName(), "M1");
  key(SDLK_TAB, true);
  EXPECT_EQ(focusedName(), "C");

  // Shift+Tab with nothing focused starts at the end.
  focus().focus(nullptr);
  key(SDLK_TAB, true);
  EXPECT_EQ(focusedName(), "C");
}

TEST_F(FocusFixture, AFocusedControlThatLeavesTheStageTakesTheFocusWithIt) {
  // A new screen starts with nothing focused; the first Tab goes to its first control.
  Button& old = add("Old", 10, 10);
  tab();
  ASSERT_EQ(focus().focused(), &old);
  root->removeChild(old);
  EXPECT_EQ(focus().focused(), nullptr);
  add("New B", 100, 50);
  add("New A", 10, 50);
  tab();
  EXPECT_EQ(focusedName(), "New A");
}

// A modal pop-up with OK and Cancel, Cancel also being what Escape does.
struct Dialog {
  engine::DisplayObject* box = nullptr;
  int oks = 0, cancels = 0;
};

TEST_F(FocusFixture, APopUpKeepsTheFocusAndGivesItBackWhenItCloses) {
  Dialog d;
  Button& before = add("Before", 10, 10);
  Button& opener = add("Open", 100, 10);
  add("After", 200, 10);
  const auto close = [&] {
    if (d.box) kit->popUps().removePopUp(*d.box);
    d.box = nullptr;
  };
  opener.onTriggered = [&] {
    auto box = std::make_unique<Control>();
    box->setSize(200, 100);
    d.box = &kit->popUps().addPopUp(std::move(box));
    auto* holder = static_cast<engine::DisplayObjectContainer*>(d.box);
    add(*holder, "Cancel", 110, 50).onTriggered = [&] {
      ++d.cancels;
      close();
    };
    add(*holder, "OK", 10, 50).onTriggered = [&] {
      ++d.oks;
      close();
    };
    kit->popUps().setCancel(*d.box, [&] {
      ++d.cancels;
      close();
    });
  };

  tab(2);
  ASSERT_EQ(focus().focused(), &opener);
  key(SDLK_RETURN);
  ASSERT_NE(d.box, nullptr);
  // Into the pop-up at once, and no further than it.
  EXPECT_EQ(order(), (std::vector<std::string>{"OK", "Cancel"}));
  EXPECT_EQ(focusedName(), "OK");
  tab();
  EXPECT_EQ(focusedName(), "Cancel");
  tab();
  EXPECT_EQ(focusedName(), "OK");
  EXPECT_TRUE(key(SDLK_ESCAPE));
  EXPECT_EQ(d.cancels, 1);
  EXPECT_EQ(d.box, nullptr);
  EXPECT_EQ(focus().focused(), &opener);

  // Closed by its own button the same way; Space opens it like Enter.
  key(SDLK_SPACE);
  key(SDLK_SPACE);
  EXPECT_EQ(d.oks, 1);
  EXPECT_EQ(focus().focused(), &opener);

  // Opened by a tap: nothing focused until the first Tab, which stays inside; closing
  // it gives the focus to nobody, since nobody had it.
  focus().touchBegan(nullptr);
  opener.onTriggered();
  EXPECT_EQ(focus().focused(), nullptr);
  tab();
  EXPECT_EQ(focusedName(), "OK");
  key(SDLK_ESCAPE);
  EXPECT_EQ(focus().focused(), nullptr);

  // With no pop-up, Escape is left to the host's back key.
  tab();
  EXPECT_EQ(focus().focused(), &before);
  EXPECT_FALSE(key(SDLK_ESCAPE));

  // A pop-up that cannot be cancelled still uses Escape up: nothing under it may act.
  auto box = std::make_unique<Control>();
  box->setSize(50, 50);
  engine::DisplayObject& stuck = kit->popUps().addPopUp(std::move(box));
  EXPECT_TRUE(key(SDLK_ESCAPE));
  EXPECT_TRUE(kit->popUps().isPopUp(stuck));
}

TEST_F(FocusFixture, EnterAndSpaceActOnButtonsTogglesAndChecksAsATapWould) {
  struct Case {
    const char* what;
    std::int32_t key;
    bool toggle;
    bool check;
    int triggered;
    bool selected;
  };
  const Case cases[] = {
      {"button, Enter", SDLK_RETURN, false, false, 1, false},
      {"button, keypad Enter", SDLK_KP_ENTER, false, false, 1, false},
      {"button, Space", SDLK_SPACE, false, false, 1, false},
      {"button, an arrow", SDLK_DOWN, false, false, 0, false},
      {"toggle, Enter", SDLK_RETURN, true, false, 1, true},
      {"toggle, Space", SDLK_SPACE, true, false, 1, true},
      {"check, Space", SDLK_SPACE, false, true, 1, true},
      {"check, Enter", SDLK_RETURN, false, true, 1, true},
      {"check, Home", SDLK_HOME, false, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Button& b = c.check ? static_cast<Button&>(add<Check>(*root, "x", 10, 10)) : add("x", 10, 10);
    if (c.toggle) b.setToggle(true);
    int triggered = 0;
    b.onTriggered = [&] { ++triggered; };
    focus().focus(&b);
    key(c.key);
    EXPECT_EQ(triggered, c.triggered);
    EXPECT_EQ(b.isSelected(), c.selected);
    // The same path as a tap: a second tap toggles back.
    tap(20, 20);
    EXPECT_EQ(triggered, c.triggered + 1);
    root->removeChild(b);
  }
}

TEST_F(FocusFixture, ArrowsHomeAndEndMoveInAListAndAGridAndEnterPicks) {
  struct Case {
    const char* what;
    std::size_t columns;
    std::vector<std::int32_t> keys;
    int focused;
  };
  // Ten items; the grid has four columns.
  const Case cases[] = {
      {"list: starts on the first", 1, {}, 0},
      {"list: down twice", 1, {SDLK_DOWN, SDLK_DOWN}, 2},
      {"list: up at the top stays", 1, {SDLK_UP}, 0},
      {"list: end, then down stays", 1, {SDLK_END, SDLK_DOWN}, 9},
      {"list: end, home", 1, {SDLK_END, SDLK_HOME}, 0},
      {"list: right and left step too", 1, {SDLK_RIGHT, SDLK_RIGHT, SDLK_LEFT}, 1},
      {"grid: down a whole row", 4, {SDLK_DOWN}, 4},
      {"grid: right, down, down", 4, {SDLK_RIGHT, SDLK_DOWN, SDLK_DOWN}, 9},
      {"grid: down past the last row stays", 4, {SDLK_END, SDLK_UP, SDLK_DOWN, SDLK_DOWN}, 9},
      {"grid: up from the first row stays", 4, {SDLK_RIGHT, SDLK_UP}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto made = std::make_unique<List>();
    made->setSize(320, 200);
    if (c.columns > 1) {
      auto grid = std::make_unique<TiledRowsLayout>();
      grid->requestedColumns = c.columns;
      grid->useVirtualLayout = true;
      made->setLayout(std::move(grid));
    }
    made->setLabelField("name");
    made->setItemNameFunction([](const std::any& item) {
      return "Item " + std::any_cast<std::string>(std::any_cast<const ItemRecord&>(item).at("name"));
    });
    std::vector<std::any> items;
    for (int i = 0; i < 10; ++i) items.emplace_back(ItemRecord{{"name", std::any(std::to_string(i))}});
    made->setItems(std::move(items));
    List& list = root->addChild(std::move(made));
    const float rowHeight = c.columns > 1 ? 80.f : 50.f;
    list.setItemRendererProperties([rowHeight](DefaultListItemRenderer& r) { r.setHeight(rowHeight); });
    list.validate();
    std::vector<std::size_t> picked;
    list.onItemTriggered = [&](std::size_t i) { picked.push_back(i); };
    tab();
    for (std::int32_t k : c.keys) key(k);
    EXPECT_EQ(list.focusedIndex(), c.focused);
    EXPECT_EQ(focusedName(), "Item " + std::to_string(c.focused));
    // The row shows, and is the part the ring goes round.
    const auto* row = dynamic_cast<const DefaultListItemRenderer*>(&list.focusedPart());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->index(), static_cast<std::size_t>(c.focused));
    const engine::Rect box = row->boundsIn(&list);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.bottom(), 200);
    key(SDLK_RETURN);
    EXPECT_EQ(picked, std::vector<std::size_t>{static_cast<std::size_t>(c.focused)});
    EXPECT_EQ(list.selectedIndex(), c.focused);
    focus().focus(nullptr);
    root->removeChild(list);
  }
}

TEST_F(FocusFixture, AGroupedListMovesOverItsHeadersAndEnterPicks) {
  auto made = std::make_unique<GroupedList>();
  made->setSize(320, 150);
  made->itemAccess().labelField = "name";
  const auto item = [](const char* name) {
    return std::any(ItemRecord{{"name", std::any(std::string(name))}});
  };
  made->setGroups({{std::string("A"), {item("Acute"), item("Axial")}}, {std::string("B"), {item("Bulge")}}});
  GroupedList& list = root->addChild(std::move(made));
  list.setItemHeight(40);
  list.setHeaderHeight(30);
  list.validate();
  tab();
  EXPECT_EQ(focusedName(), "Acute");
  key(SDLK_DOWN);
  key(SDLK_DOWN);
  // Over the header "B": the third row down is the second group's item.
  EXPECT_EQ(focusedName(), "Bulge");
  EXPECT_EQ(list.focusedLocation(), (GroupedList::Location{1, 0}));
  EXPECT_FALSE(key(SDLK_DOWN));
  key(SDLK_HOME);
  key(SDLK_RIGHT);
  EXPECT_EQ(focusedName(), "Axial");
  key(SDLK_SPACE);
  EXPECT_EQ(list.selectedLocation(), (GroupedList::Location{0, 1}));
  key(SDLK_END);
  key(SDLK_RETURN);
  EXPECT_EQ(list.selectedLocation(), (GroupedList::Location{1, 0}));
}

TEST_F(FocusFixture, APickerListOpensMovesPicksAndClosesByKeys) {
  auto made = std::make_unique<PickerList>();
  made->setPrompt("Choose a time");
  made->setItems({std::string("07:00"), std::string("08:00"), std::string("09:00")});
  PickerList& picker = root->addChild(std::move(made));
  picker.setPosition(20, 20);
  picker.validate();
  int changes = 0;
  picker.onChange = [&] { ++changes; };

  tab();
  EXPECT_EQ(focusedName(), "Choose a time");
  key(SDLK_RETURN);
  ASSERT_TRUE(picker.isOpen());
  // The open list has the focus, on its first row; Down moves, Enter picks and the
  // focus is back on the picker.
  EXPECT_EQ(focus().focused(), &picker.list());
  key(SDLK_DOWN);
  EXPECT_EQ(focusedName(), "08:00");
  key(SDLK_RETURN);
  EXPECT_FALSE(picker.isOpen());
  EXPECT_EQ(picker.selectedIndex(), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(focus().focused(), &picker);
  EXPECT_EQ(focusedName(), "08:00");

  // Reopened with the down arrow, on the chosen row; Escape leaves it unchanged.
  key(SDLK_DOWN);
  ASSERT_TRUE(picker.isOpen());
  EXPECT_EQ(focusedName(), "08:00");
  key(SDLK_END);
  EXPECT_TRUE(key(SDLK_ESCAPE));
  EXPECT_FALSE(picker.isOpen());
  EXPECT_EQ(picker.selectedIndex(), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(focus().focused(), &picker);
}

TEST_F(FocusFixture, ALongTextIsATabStopThatTheKeysScroll) {
  auto made = std::make_unique<ScrollText>();
  made->setSize(300, 100);
  std::string text = "Terms of use";
  for (int i = 0; i < 40; ++i) text += "\nLine " + std::to_string(i);
  made->setText(text);
  ScrollText& page = root->addChild(std::move(made));
  page.validate();
  ASSERT_GT(page.maxVerticalScrollPosition(), 0);
  tab();
  EXPECT_EQ(focusedName(), "Terms of use");
  EXPECT_FALSE(key(SDLK_UP));
  key(SDLK_DOWN);
  EXPECT_EQ(page.verticalScrollPosition(), 10);
  key(SDLK_SPACE);
  EXPECT_EQ(page.verticalScrollPosition(), 100);
  key(SDLK_END);
  EXPECT_EQ(page.verticalScrollPosition(), page.maxVerticalScrollPosition());
  EXPECT_FALSE(key(SDLK_DOWN));
  key(SDLK_HOME);
  EXPECT_EQ(page.verticalScrollPosition(), 0);

  // A scrolling area with a control inside is no stop of its own; Tab scrolls the
  // control into view.
  auto area = std::make_unique<ScrollContainer>();
  area->setLayout(nullptr);
  area->setSize(300, 100);
  area->setY(200);
  auto button = std::make_unique<Button>("Far");
  button->setPosition(0, 400);
  button->setSize(60, 30);
  Button& far = area->addItem(std::move(button));
  ScrollContainer& holder = root->addChild(std::move(area));
  holder.validate();
  page.setVisible(false);
  EXPECT_EQ(order(), std::vector<std::string>{"Far"});
  tab();
  EXPECT_EQ(focus().focused(), &far);
  const engine::Rect shown = far.boundsIn(&holder);
  EXPECT_GE(shown.y, 0);
  EXPECT_LE(shown.bottom(), 100);
}

TEST_F(FocusFixture, TheTextInputKeepsItsKeysAndTabLeavesIt) {
  auto made = std::make_unique<TextInput>();
  made->setPrompt("Postcode");
  made->setSize(200, 40);
  TextInput& input = root->addChild(std::move(made));
  input.validate();
  Button& go = add("Go", 10, 100);
  int went = 0, entered = 0;
  go.onTriggered = [&] { ++went; };
  input.onEnter = [&] { ++entered; };

  tab();
  EXPECT_EQ(focusedName(), "Postcode");
  EXPECT_TRUE(input.hasFocus());
  EXPECT_EQ(kit->focus(), &input);
  input.typeText("AB1");
  key(SDLK_LEFT);
  key(SDLK_BACKSPACE);
  EXPECT_EQ(input.text(), "A1");
  key(SDLK_RETURN);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(went, 0);
  tab();
  EXPECT_FALSE(input.hasFocus());
  EXPECT_EQ(kit->focus(), nullptr);
  key(SDLK_RETURN);
  EXPECT_EQ(went, 1);
  // A tap in the field focuses it for Tab as well.
  tap(20, 20);
  EXPECT_TRUE(input.hasFocus());
  tab();
  EXPECT_EQ(focus().focused(), &go);
}

TEST_F(FocusFixture, TheRingShowsAfterKeyboardUseAndATouchHidesIt) {
  Button& a = add("A", 40, 40);
  add("B", 40, 200);
  stage.takeDamage();
  stage.clearDamage();
  EXPECT_FALSE(focus().ringShownAt());

  tab();
  ASSERT_TRUE(stage.needsRender());
  const engine::DamageRegion& damage = stage.takeDamage();
  // Three pixels round the button, drawn as damage like any change.
  const auto ring = focus().ringShownAt();
  ASSERT_TRUE(ring);
  EXPECT_EQ(*ring, (engine::Rect{37, 37, 66, 36}));
  double covered = 0;
  for (const engine::Rect& r : damage.rects())
    covered += r.intersection(*ring).width * r.intersection(*ring).height;
  EXPECT_GE(covered, 66 * 36 - 60 * 30);
  stage.clearDamage();

  // The ring moves with the focus; a touch hides it and drops the focus.
  tab();
  stage.takeDamage();
  EXPECT_EQ(focus().ringShownAt()->y, 197);
  tap(300, 470);
  stage.takeDamage();
  EXPECT_FALSE(focus().ringShownAt());
  EXPECT_EQ(focus().focused(), nullptr);

  // At the stage's edge the whole outline stays on the stage.
  a.setPosition(0, 0);
  focus().focus(&a);
  focus().keyUsed();
  stage.takeDamage();
  EXPECT_EQ(*focus().ringShownAt(), (engine::Rect{0, 0, 63, 33}));
}

TEST_F(FocusFixture, NamesComeFromTheApplicationElseTheControlsText) {
  Button& plain = add("Find a\npractitioner", 0, 0);
  EXPECT_EQ(plain.accessibleName(), "Find a practitioner");
  Button& html = add("<b>Dr Ann  Lee</b><br/>Main&nbsp;St &amp; Co", 0, 40);
  html.setLabelHtml(true);
  EXPECT_EQ(html.accessibleName(), "Dr Ann Lee Main\u00a0St & Co");
  Button& icon = add("", 0, 80);
  EXPECT_EQ(icon.accessibleName(), "");
  icon.setAccessibleName("Close");
  EXPECT_EQ(icon.accessibleName(), "Close");
  plain.setAccessibleName("Practitioners");
  EXPECT_EQ(plain.accessibleName(), "Practitioners");
}

TEST_F(FocusFixture, ThePointerOverAButtonShowsItsHoverState) {
  Button& a = add("A", 10, 10);
  Button& b = add("B", 10, 100);
  // A look with no hover part shows the pressed one.
  a.clearSkins();
  a.setDefaultSkin(std::make_unique<engine::Quad>(60.f, 30.f));
  a.setDownSkin(std::make_unique<engine::Quad>(60.f, 30.f));
  engine::DisplayObject* pressed = a.skinFor(ButtonState::Down);
  kit->pointerAt(engine::Point{20, 20});
  EXPECT_EQ(a.state(), ButtonState::Hover);
  EXPECT_EQ(a.currentSkin(), pressed);
  // As the window reports it: a motion with no button held.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 20;
  motion.motion.y = 110;
  EXPECT_FALSE(kit->handleEvent(motion));
  EXPECT_EQ(a.state(), ButtonState::Up);
  EXPECT_EQ(b.state(), ButtonState::Hover);
  EXPECT_NE(a.currentSkin(), pressed);
  SDL_Event left{};
  left.type = SDL_WINDOWEVENT;
  left.window.event = SDL_WINDOWEVENT_LEAVE;
  kit->handleEvent(left);
  EXPECT_EQ(b.state(), ButtonState::Up);
}

}  // namespace
