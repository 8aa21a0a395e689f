/*
 * Drives the kit's controls on a test stage and checks their layout, states, callbacks and
 * styling. A test typically gives a control to the stage or to a group on it, casts the returned
 * reference back to its own type where needed, sets properties, and calls validate() before
 * reading sizes, positions or skins. Touches come through touches and tap(), while typed text and
 * keys are SDL events passed to kit->handleEvent, whose result tells whether a control took them.
 * Setting a new root removes the old one, so references to earlier controls must not be used after
 * it.
 */
#include <SDL.h>

#include <set>

#include "KitFixture.h"
#include "engine/Quad.h"
#include "kit/Button.h"
#include "kit/Check.h"
#include "kit/Header.h"
#include "kit/Label.h"
#include "kit/LayoutGroup.h"
#include "kit/List.h"
#include "kit/PickerList.h"
#include "kit/ScrollText.h"
#include "kit/TextInput.h"

using namespace kit;

namespace {

// It adds nothing but a type of its own, which is enough for stylers registered for Button to pass
// it by.
struct AppButton : Button {};  // an application's own button kind

SDL_Event textEvent(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event's text is a small fixed array, and SDL_strlcpy cuts what does not fit and terminates
  // it. Test pieces must therefore be short, and longer text has to be sent as several events.
  SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
  return e;
}

// Just the type and key symbol are filled in; the modifiers stay zero, so this reads as a plain
// key press without Shift or Ctrl.
SDL_Event keyEvent(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

}  // namespace

TEST_F(KitFixture, ControlsAreStyledOnceOnFirstJoinByExactKindAndName) {
  int named = 0;
  kit->theme().setStyler<Button>("wide", [&](Button& b) {
    ++named;
    b.setWidth(250);
  });
  auto holder = std::make_unique<LayoutGroup>();
  auto& group = static_cast<LayoutGroup&>(stage.setRoot(std::move(holder)));
  auto b = std::make_unique<Button>("OK");
  b->addStyleName("wide");
  auto& plain = group.addItem(std::move(b));
  auto a = std::make_unique<AppButton>();
  a->addStyleName("wide");
  auto& own = group.addItem(std::move(a));
  // Both buttons joined with the name "wide", yet the styler ran once, for the exact Button.
  EXPECT_EQ(named, 1);
  EXPECT_EQ(plain.explicitWidth(), 250);
  EXPECT_TRUE(plain.currentSkin() != nullptr);  // the stock look
  EXPECT_EQ(own.currentSkin(), nullptr);        // a subclass gets neither
  EXPECT_FALSE(own.explicitWidth());
  // Leaving and joining again, or a name added later, styles nothing more.
  auto taken = group.removeItem(plain);
  static_cast<Button&>(*taken).addStyleName("wide");
  group.addItem(std::move(taken));
  EXPECT_EQ(named, 1);
  // Initialisation does not depend on a styler being found: the subclass went through it and
  // simply got no look.
  EXPECT_TRUE(own.isInitialized());
}

TEST_F(KitFixture, ANamedLookThatClearsTheSkinsKeepsTheStockSkinsOut) {
  kit->theme().setStyler<Button>("share", [](Button& b) {
    b.clearSkins();
    b.setSkin(ButtonState::Up, std::make_unique<engine::Quad>(65.f, 65.f));
  });
  auto b = std::make_unique<Button>();
  b->addStyleName("share");
  auto& button = static_cast<Button&>(stage.setRoot(std::move(b)));
  button.validate();
  // No width was set and there is no label, so the 65 comes from the skin's own size.
  EXPECT_EQ(button.actualWidth(), 65);
  // Pressed, it keeps its only skin: no stock skin is left to fall back to.
  touches.begin(1, {10, 10});
  button.validate();
  EXPECT_EQ(button.currentSkin(), button.skinFor(ButtonState::Up));
  EXPECT_TRUE(button.currentSkin()->visible());
  touches.end(1, {10, 10});
}

// The stock look is a default under the application's code, whichever side of joining
// the stage that code ran on.
TEST_F(KitFixture, ValuesSetInCodeBeforeOrAfterJoiningSurviveTheStockLook) {
  // The group is on the stage before anything is added, so each addItem below is the moment its
  // header joins.
  auto& holder = static_cast<LayoutGroup&>(stage.setRoot(std::make_unique<LayoutGroup>()));
  // Nothing set: the stock look, for comparison.
  auto& plain = holder.addItem(std::make_unique<Header>());

  auto made = std::make_unique<Header>();
  auto strip = std::make_unique<engine::Quad>(1.f, 58.f, engine::Color::fromRgb(0x9F004D));
  // Kept for the identity check below, as ownership of the strip moves to the header on the next
  // line.
  engine::DisplayObject* ownStrip = strip.get();
  made->setBackgroundSkin(std::move(strip));
  made->setPaddingTop(3);
  made->setPaddingLeft(9);
  // The dividing line of this test: what was set above is set before joining, and what follows is
  // set over the stock look already applied.
  auto& header = holder.addItem(std::move(made));
  const auto title = engine::makeTextFormat(family, 30, 0xFFFFFF);
  header.setTitleFormat(title);
  header.setGap(2);
  header.setTitle("Me and my back");
  header.validate();
  plain.validate();

  // Before joining.
  EXPECT_EQ(header.backgroundSkin(), ownStrip);
  EXPECT_EQ(header.actualHeight(), 58);  // the strip's own height, not the stock bar's
  EXPECT_EQ(header.padding().top, 3);
  EXPECT_EQ(header.padding().left, 9);
  // After joining, over what the stock look had put there.
  EXPECT_EQ(header.titleLabel().textFormat(), title);
  EXPECT_EQ(header.gap(), 2);
  // Never set: the stock look's.
  EXPECT_NE(plain.backgroundSkin(), nullptr);
  // These inequalities guard the test itself. If the stock look happened to use 2 or 9 as well,
  // the checks on the other header would pass even with its values overwritten.
  EXPECT_NE(plain.gap(), 2);
  EXPECT_NE(plain.padding().left, 9);
  EXPECT_NE(plain.padding().right, 0);
  // Padding is defaulted side by side: top and left were set in code, while right and bottom still
  // take the stock values.
  EXPECT_EQ(header.padding().right, plain.padding().right);
  EXPECT_EQ(header.padding().bottom, plain.padding().bottom);
  EXPECT_EQ(header.titleGap(), plain.titleGap());
  EXPECT_NE(plain.titleGap(), 0);
}

TEST_F(KitFixture, ButtonTriggersOnATapThatEndsInsideAndShowsItsStates) {
  auto& button = static_cast<Button&>(stage.setRoot(std::make_unique<Button>("Press")));
  button.setPosition(10, 10);
  button.validate();
  int triggered = 0;
  button.onTriggered = [&] { ++triggered; };
  engine::DisplayObject* up = button.currentSkin();
  touches.begin(1, {20, 20});
  // The state changes with the touch itself, but the skin is swapped during validation, so this
  // call has to come before currentSkin() is read.
  button.validate();
  EXPECT_EQ(button.state(), ButtonState::Down);
  EXPECT_NE(button.currentSkin(), up);
  EXPECT_TRUE(button.currentSkin()->visible());
  // The earlier skin is hidden rather than destroyed, which is why the pointer taken before the
  // touch can still be read.
  EXPECT_FALSE(up->visible());
  touches.end(1, {22, 21});
  EXPECT_EQ(triggered, 1);
  EXPECT_EQ(button.state(), ButtonState::Up);

  touches.begin(1, {20, 20});
  // Leaving the button already returns it to Up while the finger is still down, and the release
  // outside then triggers nothing.
  touches.move(1, {300, 300});  // dragged off
  EXPECT_EQ(button.state(), ButtonState::Up);
  touches.end(1, {300, 300});
  EXPECT_EQ(triggered, 1);

  button.setSelected(true);
  EXPECT_EQ(button.state(), ButtonState::SelectedUp);
  button.setEnabled(false);
  EXPECT_EQ(button.state(), ButtonState::SelectedDisabled);
  // The point lies inside the button at (10, 10), so it is the disabled state, not a miss, that
  // keeps the count at 1.
  tap(20, 20);
  EXPECT_EQ(triggered, 1);
  // With no skin of its own the selected-disabled state falls back to the selected one.
  EXPECT_EQ(button.skinFor(ButtonState::SelectedDisabled), button.skinFor(ButtonState::SelectedUp));
}

TEST_F(KitFixture, ButtonPlacesIconAndLabelByAlignmentPaddingAndGap) {
  auto& button = static_cast<Button&>(stage.setRoot(std::make_unique<Button>("Label")));
  button.setSkin(ButtonState::Up, std::make_unique<engine::Quad>(10.f, 10.f));
  button.setIcon(ButtonState::Up, std::make_unique<engine::Quad>(20.f, 30.f));
  // The order is top, right, bottom, left. The negative top makes the content area taller than the
  // button: 60 + 5 = 65.
  button.setPadding({-5, 0, 0, 12});
  button.setGap(7);
  button.setHorizontalAlign(HorizontalAlign::Left);
  button.setVerticalAlign(VerticalAlign::Middle);
  button.setSize(300, 60);
  button.validate();
  const engine::DisplayObject* icon = button.currentIcon();
  const Label& label = button.labelControl();
  EXPECT_EQ(icon->x(), 12);
  // The icon is centred in those 65 px: -5 + 35 / 2 = 12.5, which std::round takes away from zero
  // to 13.
  EXPECT_EQ(icon->y(), std::round(-5 + (65 - 30) / 2.f));
  EXPECT_EQ(label.x(), 12 + 20 + 7);
  EXPECT_GT(label.actualWidth(), 20);
  // The skin was made 10 px wide and is stretched to the button.
  EXPECT_EQ(button.currentSkin()->width(), 300);
  button.setLabel("");
  button.setHorizontalAlign(HorizontalAlign::Center);
  button.validate();
  // The content is 300 - 12 = 288 wide, so the icon stands at 12 + 134 = 146. Counting the gap of
  // 7 would shift it off centre.
  EXPECT_EQ(icon->x(), 12 + (288 - 20) / 2);  // no gap without a label
  // A fixed label height keeps the expected sum below independent of the font's measurements.
  button.setLabelHeight(40);
  button.setLabel("Label");
  button.setIconPosition(IconPosition::Top);
  // Drops the 60 given by setSize; otherwise the height would not be worked out from the content.
  button.clearExplicitHeight();
  button.validate();
  // With the icon on top the parts add up downwards: top padding -5, icon 30, gap 7 and label 40
  // make 72, and the bottom padding is 0.
  EXPECT_EQ(button.actualHeight(), -5 + 30 + 7 + 40);
}

// Outside text may hold a word of any length: it breaks inside the room a button has.
TEST_F(KitFixture, ALongUnbrokenWordStaysInsideTheButtonsRoom) {
  const std::string word(2000, 'W');
  struct Case {
    const char* what;
    std::function<void(Button&)> bound;
    float maxWidth;
    // Empty when the height is free to grow; the two kinds of case are checked differently below.
    std::optional<float> maxHeight;
  };
  const Case cases[] = {
      {"a button that may grow to a width", [](Button& b) { b.setMaxWidth(200); }, 200, std::nullopt},
      {"a row given its width and height", [](Button& b) { b.setSize(240, 50); }, 240, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& button = static_cast<Button&>(stage.setRoot(std::make_unique<Button>("Call " + word)));
    button.setIcon(ButtonState::Up, std::make_unique<engine::Quad>(20.f, 20.f));
    button.setPadding({4, 10, 4, 10});
    button.setGap(6);
    c.bound(button);
    button.validate();
    const Label& label = button.labelControl();
    EXPECT_LE(button.actualWidth(), c.maxWidth);
    // The 10 is the right padding, so the label must end by 190 in the first case and by 230 in
    // the second.
    EXPECT_LE(label.x() + label.actualWidth(), c.maxWidth - 10);
    if (c.maxHeight) {
      EXPECT_LE(label.y() + label.actualHeight(), *c.maxHeight);
      // With the height fixed, the lines that do not fit are cut off at the label's own box,
      // instead of running out over the button.
      EXPECT_EQ(label.clipRect()->height, label.actualHeight());
    } else {
      EXPECT_GT(label.actualHeight(), 5 * label.lineHeight()) << "the word wraps rather than being lost";
    }
  }
  // A short label keeps its own width.
  auto& button = static_cast<Button&>(stage.setRoot(std::make_unique<Button>("Call")));
  button.setMaxWidth(200);
  button.validate();
  EXPECT_LT(button.actualWidth(), 100);
  // A label that fits has no clip rectangle at all, so clipping is limited to the cases that need
  // it.
  EXPECT_FALSE(button.labelControl().clipRect());
}

TEST_F(KitFixture, CheckTogglesOnTapAndShowsItsSelectedIcon) {
  auto& check = static_cast<Check&>(stage.setRoot(std::make_unique<Check>("Remind me")));
  check.validate();
  // The unselected icon is remembered so that the test can see it both replaced and hidden after
  // the tap.
  engine::DisplayObject* off = check.currentIcon();
  int changes = 0;
  check.onSelectionChange = [&] { ++changes; };
  tap(5, 5);
  check.validate();
  EXPECT_TRUE(check.isSelected());
  EXPECT_NE(check.currentIcon(), off);
  EXPECT_FALSE(off->visible());
  tap(5, 5);
  EXPECT_FALSE(check.isSelected());
  EXPECT_EQ(changes, 2);
}

TEST_F(KitFixture, TextInputTakesFocusByTapAndEditsNonAsciiText) {
  auto& input = static_cast<TextInput&>(stage.setRoot(std::make_unique<TextInput>()));
  input.setPrompt("Postcode or town");
  input.setWidth(200);
  input.validate();
  // With no control focused the event is left untaken, which the false result tells the caller.
  EXPECT_FALSE(kit->handleEvent(textEvent("x")));  // nothing focused
  int changes = 0;
  input.onChange = [&] { ++changes; };
  tap(10, 10);
  ASSERT_TRUE(input.hasFocus());
  EXPECT_EQ(kit->focus(), &input);
  // The pieces hold characters of one, two and three bytes, so editing by bytes would show up in
  // the next checks.
  for (const char* piece : {"Gö", "ttingen ", "€5"}) EXPECT_TRUE(kit->handleEvent(textEvent(piece)));
  EXPECT_EQ(input.text(), "Göttingen €5");
  // Two presses remove "5" and then the whole three-byte euro sign, leaving ten characters with
  // the caret after the space.
  EXPECT_TRUE(kit->handleEvent(keyEvent(SDLK_BACKSPACE)));
  EXPECT_TRUE(kit->handleEvent(keyEvent(SDLK_BACKSPACE)));
  EXPECT_EQ(input.text(), "Göttingen ");
  // Eight steps left take the caret from 10 to 2, just after "ö", so the next Backspace removes
  // that letter and not half of it.
  for (int i = 0; i < 8; ++i) kit->handleEvent(keyEvent(SDLK_LEFT));
  kit->handleEvent(keyEvent(SDLK_BACKSPACE));
  EXPECT_EQ(input.text(), "Gttingen ");
  // Three insertions and three deletions make six; moving the caret reports no change.
  EXPECT_EQ(changes, 6);
  input.validate();
  EXPECT_TRUE(input.caretVisible());
  const float caretX = input.caretBounds().x;
  kit->handleEvent(keyEvent(SDLK_END));
  input.validate();
  EXPECT_GT(input.caretBounds().x, caretX);
  // The blink follows the fixture's clock, which is moved by hand, so the test need not wait.
  clock.advance(530);
  input.validate();
  EXPECT_FALSE(input.caretVisible());  // blinking
  // The last byte opens a two-byte UTF-8 sequence that is never finished. The whole string is
  // refused, and the old text stays.
  EXPECT_FALSE(input.setText("bad\xC3"));
  EXPECT_EQ(input.text(), "Gttingen ");
  int entered = 0;
  input.onEnter = [&] { ++entered; };
  kit->handleEvent(keyEvent(SDLK_RETURN));
  EXPECT_EQ(entered, 1);
  stage.setRoot(std::make_unique<engine::Quad>(1.f, 1.f));  // the field goes: so does the focus
  EXPECT_EQ(kit->focus(), nullptr);
}

TEST_F(KitFixture, ATouchOutsideTheFocusedFieldEndsEditing) {
  auto& group = static_cast<LayoutGroup&>(stage.setRoot(std::make_unique<LayoutGroup>()));
  auto& input = group.addItem(std::make_unique<TextInput>());
  input.setWidth(200);
  auto& other = group.addItem(std::make_unique<Button>("Elsewhere"));
  // Moved well below the field, so that the tap at (10, 210) lands on the button and outside the
  // field being edited.
  other.setPosition(0, 200);
  group.validate();
  tap(10, 10);
  ASSERT_TRUE(input.hasFocus());
  tap(10, 10);  // on the field itself: still editing
  EXPECT_TRUE(input.hasFocus());
  tap(10, 210);
  EXPECT_FALSE(input.hasFocus());
  EXPECT_EQ(kit->focus(), nullptr);
  EXPECT_FALSE(kit->handleEvent(textEvent("x")));
}

TEST_F(KitFixture, TextInputScrollsLongTextToKeepTheCaretInView) {
  auto& input = static_cast<TextInput&>(stage.setRoot(std::make_unique<TextInput>()));
  input.setSize(120, 44);
  input.setFocus();
  input.setText("A rather long line of text that cannot fit");
  input.validate();
  const engine::Rect caret = input.caretBounds();
  // The caret's right edge has to stay within the padding; the half pixel allows for rounding.
  EXPECT_LE(caret.right(), 120 - input.padding().right + 0.5f);
  // Being past the middle shows that the caret stands at the end of a shifted text, and not at its
  // start, where the check above would pass as well.
  EXPECT_GT(caret.x, 60);
  // Back at the start the text slides back.
  kit->handleEvent(keyEvent(SDLK_HOME));
  input.validate();
  EXPECT_EQ(input.caretBounds().x, input.padding().left);
}

TEST_F(KitFixture, ATapInAFieldBeingEditedPutsTheCaretThere) {
  auto& input = static_cast<TextInput&>(stage.setRoot(std::make_unique<TextInput>()));
  input.setWidth(300);
  input.setText("Åsa Ödegård");
  input.validate();
  tap(5, 10);  // focuses, caret at the end
  // caretIndex() counts characters: the text has 11, though it takes 14 bytes, as "Å", "Ö" and "å"
  // take two each.
  EXPECT_EQ(input.model().caretIndex(), 11u);
  const float left = input.padding().left;
  tap(1, 10);
  EXPECT_EQ(input.model().caretIndex(), 0u);
  tap(295, 10);  // past the text's end
  EXPECT_EQ(input.model().caretIndex(), 11u);
  // Over the first letters the caret lands on character boundaries, never inside "Å".
  std::set<std::size_t> seen;
  std::size_t last = 0;
  // Sweeps the first 40 px of the text one pixel at a time, so that both halves of the first
  // letters are hit.
  for (float px = left; px < left + 40; px += 1) {
    tap(px, 10);
    const std::size_t caret = input.model().caret();
    // caret() is a byte offset, unlike caretIndex(). Offset 1 would lie between the two bytes of
    // "Å".
    EXPECT_NE(caret, 1u) << px;
    EXPECT_GE(caret, last) << px;  // further right never puts it further left
    last = caret;
    seen.insert(caret);
  }
  // These are the boundaries before "Å" (0), after it (2) and after "s" (3); finding all three
  // shows that the caret really moved during the sweep.
  EXPECT_TRUE(seen.contains(0) && seen.contains(2) && seen.contains(3)) << seen.size();
}

TEST_F(KitFixture, HeaderCentresItsTitleAndPlacesItemsAtTheEdges) {
  auto& header = static_cast<Header&>(stage.setRoot(std::make_unique<Header>()));
  header.setTitle("Glossary");
  std::vector<std::unique_ptr<engine::DisplayObject>> left;
  left.push_back(std::make_unique<Button>("Back"));
  header.setLeftItems(std::move(left));
  std::vector<std::unique_ptr<engine::DisplayObject>> right;
  right.push_back(std::make_unique<engine::Quad>(30.f, 30.f));
  header.setRightItems(std::move(right));
  header.setWidth(320);
  header.validate();
  const Label& title = header.titleLabel();
  // The middle of the 320 px bar is 160. The title is centred on the bar as long as the items
  // leave it room, though they differ in width.
  EXPECT_NEAR(title.x() + title.actualWidth() / 2, 160, 1);
  EXPECT_EQ(header.leftItems()[0]->x(), header.padding().left);
  EXPECT_EQ(header.rightItems()[0]->x(), 320 - header.padding().right - 30);
  EXPECT_GE(header.actualHeight(), 56);

  header.setTitle("A title far too long to stand on one line of this narrow bar");
  header.setTitleWordWrap(true);
  header.setHeight(90);
  header.validate();
  EXPECT_GT(title.actualHeight(), title.lineHeight() * 1.5f);
  // Now that the title fills the room, the rule changes from being centred to staying clear of the
  // items on both sides.
  EXPECT_GE(title.x(), header.leftItems()[0]->x() + header.leftItems()[0]->width());
  EXPECT_LE(title.x() + title.actualWidth(), header.rightItems()[0]->x());
}

// A one-line title the room between the items cannot hold steps down a size when that is
// enough, and wraps when it is not; either way it ends clear of both items.
TEST_F(KitFixture, AHeaderTitleTooWideForItsRoomStepsDownOrWraps) {
  auto& header = static_cast<Header&>(stage.setRoot(std::make_unique<Header>()));
  const auto format = engine::makeTextFormat(family, 30, 0xFFFFFF);
  header.setTitleFormat(format);
  std::vector<std::unique_ptr<engine::DisplayObject>> left;
  left.push_back(std::make_unique<engine::Quad>(100.f, 40.f));
  header.setLeftItems(std::move(left));
  std::vector<std::unique_ptr<engine::DisplayObject>> right;
  right.push_back(std::make_unique<engine::Quad>(60.f, 40.f));
  header.setRightItems(std::move(right));
  header.setTitle("Head, Arms and Trunk Rotation");
  header.validate();
  const Label& title = header.titleLabel();
  // Measured while the header has no set width, so this is the title's full one-line width at size
  // 30. The cases are derived from it and hold for whatever font the fixture uses.
  const float natural = title.actualWidth();
  struct Case {
    float room;  // between the items
    bool smaller, wraps;
  };
  // With 10 px to spare nothing changes; 5% too little is met by a smaller size; at 60% the title
  // wraps and goes back to the full size.
  for (const Case c : {Case{natural + 10, false, false}, Case{natural * 0.95f, true, false},
                       Case{natural * 0.6f, false, true}}) {
    SCOPED_TRACE(c.room);
    // Sets the title to one line again before each case, so that wrapping seen afterwards is the
    // header's own choice.
    header.setTitleWordWrap(false);
    // The 160 is the two items, 100 + 60. Adding a gap on each side of the title and the padding
    // leaves c.room for the title, and rounding up keeps it from coming out smaller.
    header.setWidth(std::ceil(c.room + 160 + 2 * header.titleGap() + header.padding().horizontal()));
    header.validate();
    EXPECT_EQ(title.textFormat()->size < 30, c.smaller);
    EXPECT_EQ(title.wordWrap(), c.wraps);
    EXPECT_GE(title.x(), header.leftItems()[0]->x() + 100);
    EXPECT_LE(title.x() + title.actualWidth(), header.rightItems()[0]->x());
  }
}

TEST_F(KitFixture, LabelWrapsAtItsWidthAndReadsHtml) {
  auto& label = static_cast<Label&>(stage.setRoot(std::make_unique<Label>("one two three four five six")));
  label.validate();
  const float oneLine = label.actualHeight();
  const float fullWidth = label.actualWidth();
  label.setWordWrap(true);
  // Half of the one-line width needs at least two lines, which the factor of 1.8 below checks
  // without depending on exact line spacing.
  label.setWidth(fullWidth / 2);
  label.validate();
  EXPECT_GT(label.actualHeight(), oneLine * 1.8f);
  label.setHtml(true);
  label.setWordWrap(false);
  // Without this the width set for wrapping would still hold, and the label would not take the
  // width of its text.
  label.clearExplicitWidth();
  label.setText("a&nbsp;b");
  label.validate();
  // The entity must become one U+00A0 character; shown as written, it would be far wider.
  EXPECT_NEAR(label.actualWidth(), label.measureWidth("a\u00A0b"), 1);
}

TEST_F(KitFixture, ScrollTextWrapsRichTextAndScrollsWhenTaller) {
  auto& text = static_cast<ScrollText&>(stage.setRoot(std::make_unique<ScrollText>()));
  text.setSize(200, 100);
  std::string html;
  for (int i = 0; i < 12; ++i) html += "<p>Paragraph " + std::to_string(i) + " of the advice.</p>";
  text.setText(html);
  text.validate();
  EXPECT_EQ(text.labelControl().explicitWidth(), 200 - text.padding().horizontal());
  // The part out of view is more than another full height of 100, so there is plainly something to
  // scroll.
  EXPECT_GT(text.maxVerticalScrollPosition(), 100);
  // The label wraps to the width inside the padding, so nothing is left to scroll sideways.
  EXPECT_EQ(text.maxHorizontalScrollPosition(), 0);
  EXPECT_TRUE(kit->wheel({50, 50}, 0, 1));
}

TEST_F(KitFixture, AFrameWithNothingChangedAsksForNoOtherFrame) {
  auto& group = static_cast<LayoutGroup&>(stage.setRoot(std::make_unique<LayoutGroup>()));
  group.addItem(std::make_unique<Button>("OK"));
  group.addItem(std::make_unique<TextInput>());
  group.addItem(std::make_unique<Header>()).setTitle("Title");
  auto& list = group.addItem(std::make_unique<List>());
  list.setItems({std::string("a"), std::string("b")});
  list.setSize(100, 100);
  auto& picker = group.addItem(std::make_unique<PickerList>());
  picker.setItems({std::string("x")});
  picker.setSelectedIndex(0);
  group.validate();
  for (std::size_t i = 0; i < group.numChildren(); ++i) validateIfControl(group.childAt(i));
  // Cleared after the first full pass, because setting up and laying out the controls asks for a
  // frame by right. What the second pass asks for is then the fault this test looks for.
  stage.clearNeedsRender();
  group.validate();
  // Repeats the same calls with nothing changed in between; a control that marks itself changed
  // during its own validation would keep the application drawing without end.
  for (std::size_t i = 0; i < group.numChildren(); ++i) validateIfControl(group.childAt(i));
  EXPECT_FALSE(stage.needsRender());
}
