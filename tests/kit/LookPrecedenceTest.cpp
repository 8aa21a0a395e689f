/*
 * Checks who wins when code, an application theme and the stock theme all set the same property of
 * a control. Each setter is turned into a table row of type-erased functions that make a control,
 * write a numbered value and read it back as a float. The single test walks the table, builds
 * themes from each row's own write function, and applies them to new controls. Since the three
 * sources write different values, the number read back tells which one won.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Quad.h"
#include "engine/text/TextFormat.h"
#include "kit/Button.h"
#include "kit/Check.h"
#include "kit/GroupedList.h"
#include "kit/Header.h"
#include "kit/Label.h"
#include "kit/LayoutGroup.h"
#include "kit/List.h"
#include "kit/PickerList.h"
#include "kit/PickerPanel.h"
#include "kit/ScrollText.h"
#include "kit/TextInput.h"
#include "kit/Theme.h"

using namespace kit;

namespace {

// Every look setter, each writing one of three values that read back apart (base + v):
// 0 from code, 1 from the application's look, 2 from the stock look.
struct LookSetter {
  // Names the setter in failure traces; nothing looks it up.
  std::string name;
  // The value that v = 0 reads back as. It is 10 for sizes, 0 for enums, whose values are cast
  // straight from v, and 0x100 for the caret colour. The sums are small whole numbers, so
  // comparing floats for equality is exact.
  float base;
  // Adds this setter's stylers to a theme, for either source or both. The trailing underscore is
  // needed because register is a reserved word in C++.
  std::function<void(Theme&, bool application, bool stock)> register_;
  // Gives a new control on each call, so no scenario in the test sees what another one wrote.
  std::function<std::unique_ptr<Control>()> make;
  // The same function serves code and both looks; only the number passed tells them apart.
  std::function<void(Control&, int)> write;
  // Must read the property that write sets, in the same button state where there is one, and
  // return base + v.
  std::function<float(const Control&)> read;
};

// Only the size varies with v, so the size alone identifies who set the format.
Label::Format format(int v) {
  return engine::makeTextFormat("Sans", 10 + v, 0);
}
// An unset format reads as -1, which no source writes, so a look that was never applied fails the
// comparison instead of crashing it.
float sizeOf(const Label::Format& f) {
  return f ? static_cast<float>(f->size) : -1.f;
}
// Marks a skin by its width: 10, 11 or 12. Each call makes a new quad because the setter takes
// ownership of it.
std::unique_ptr<engine::DisplayObject> skin(int v) {
  return std::make_unique<engine::Quad>(10.f + static_cast<float>(v), 1.f);
}
// Takes the plain pointer the getters return, with null for no skin, and reads that as -1.
float widthOf(const engine::DisplayObject* o) {
  return o ? o->width() : -1.f;
}
// Turns an enum back into the number it was cast from, so alignments and icon positions fit the
// same float comparison.
template <class E>
float index(E e) {
  return static_cast<float>(static_cast<int>(e));
}

// Wraps functions written for the concrete type T as functions on Control. The casts back to T are
// unchecked, so make must return a T; the default does so for any T that can be built without
// arguments. The function pair is given once per setter, and everything else in the row is derived
// from it.
template <class T>
LookSetter row(
    std::string name, std::function<void(T&, int)> write, std::function<float(const T&)> read,
    float base = 10, std::function<std::unique_ptr<T>()> make = [] { return std::make_unique<T>(); }) {
  // The lambdas capture write and read by copy, since the row outlives this call and the theme
  // stylers keep copies of their own.
  return {std::move(name),
          base,
          [write](Theme& theme, bool application, bool stock) {
            // The two kinds of styler are registered through different calls, which is how the
            // theme can rank them. They write 1 and 2, so a stock look that wrongly won would read
            // back as base + 2.
            if (application) theme.setStyler<T>([write](T& c) { write(c, 1); });
            if (stock) theme.setStockStyler<T>([write](T& c) { write(c, 2); });
          },
          std::move(make),
          [write](Control& c, int v) { write(static_cast<T&>(c), v); },
          [read](const Control& c) { return read(static_cast<const T&>(c)); }};
}

// The panel needs a list when it is built, so the default factory of row() cannot make one; its
// rows pass this function instead.
std::unique_ptr<PickerPanel> pickerPanel() {
  return std::make_unique<PickerPanel>(std::make_unique<List>());
}

// The table itself. A new look setter needs a row here to be covered, with a getter that shows the
// value written. Getters that return an optional fall back to -1, so an unset value cannot pass
// for 10, 11 or 12. A setter inherited from a base class is tried on one concrete control, as
// Label does for the Control setters.
std::vector<LookSetter> lookSetters() {
  // Setters that work per state are written and read in this one state. The lambdas that use it
  // capture by copy, because they run after this function has returned.
  const auto state = ButtonState::Down;
  return {
      row<Label>(
          "Control::setWidth", [](Label& c, int v) { c.setWidth(10.f + v); },
          [](const Label& c) { return c.explicitWidth().value_or(-1); }),
      row<Label>(
          "Control::setHeight", [](Label& c, int v) { c.setHeight(10.f + v); },
          [](const Label& c) { return c.explicitHeight().value_or(-1); }),
      row<Label>(
          "Control::setPaddingTop", [](Label& c, int v) { c.setPaddingTop(10.f + v); },
          [](const Label& c) { return c.padding().top; }),
      row<Label>(
          "Control::setPaddingRight", [](Label& c, int v) { c.setPaddingRight(10.f + v); },
          [](const Label& c) { return c.padding().right; }),
      row<Label>(
          "Control::setPaddingBottom", [](Label& c, int v) { c.setPaddingBottom(10.f + v); },
          [](const Label& c) { return c.padding().bottom; }),
      row<Label>(
          "Control::setPaddingLeft", [](Label& c, int v) { c.setPaddingLeft(10.f + v); },
          [](const Label& c) { return c.padding().left; }),
      row<Label>(
          "Label::setTextFormat", [](Label& c, int v) { c.setTextFormat(format(v)); },
          [](const Label& c) { return sizeOf(c.textFormat()); }),
      row<Button>(
          "Button::setSkin", [=](Button& c, int v) { c.setSkin(state, skin(v)); },
          [=](const Button& c) { return widthOf(c.skinFor(state)); }),
      row<Button>(
          "Button::setIcon", [=](Button& c, int v) { c.setIcon(state, skin(v)); },
          [=](const Button& c) { return widthOf(c.iconFor(state)); }),
      row<Check>(
          "Check::setSelectedIcon", [](Check& c, int v) { c.setSelectedIcon(skin(v)); },
          [](const Check& c) { return widthOf(c.iconFor(ButtonState::SelectedUp)); }),
      row<Button>(
          "Button::setLabelFormat", [=](Button& c, int v) { c.setLabelFormat(state, format(v)); },
          [=](const Button& c) { return sizeOf(c.labelFormatFor(state)); }),
      row<Button>(
          "Button::setHorizontalAlign",
          [](Button& c, int v) { c.setHorizontalAlign(static_cast<HorizontalAlign>(v)); },
          [](const Button& c) { return index(c.horizontalAlign()); }, 0),
      row<Button>(
          "Button::setVerticalAlign",
          [](Button& c, int v) { c.setVerticalAlign(static_cast<VerticalAlign>(v)); },
          [](const Button& c) { return index(c.verticalAlign()); }, 0),
      row<Button>(
          "Button::setIconPosition",
          [](Button& c, int v) { c.setIconPosition(static_cast<IconPosition>(v)); },
          [](const Button& c) { return index(c.iconPosition()); }, 0),
      row<Button>(
          "Button::setGap", [](Button& c, int v) { c.setGap(10.f + v); },
          [](const Button& c) { return c.gap(); }),
      row<Button>(
          "Button::setLabelHeight", [](Button& c, int v) { c.setLabelHeight(10.f + v); },
          [](const Button& c) { return c.labelHeight().value_or(-1); }),
      row<DefaultGroupedListHeaderRenderer>(
          "DefaultGroupedListHeaderRenderer::setBackgroundSkin",
          [](DefaultGroupedListHeaderRenderer& c, int v) { c.setBackgroundSkin(skin(v)); },
          [](const DefaultGroupedListHeaderRenderer& c) { return widthOf(c.backgroundSkin()); }),
      row<DefaultGroupedListHeaderRenderer>(
          "DefaultGroupedListHeaderRenderer::setLabelFormat",
          [](DefaultGroupedListHeaderRenderer& c, int v) { c.setLabelFormat(format(v)); },
          [](const DefaultGroupedListHeaderRenderer& c) { return sizeOf(c.labelFormat()); }),
      row<DefaultGroupedListHeaderRenderer>(
          "DefaultGroupedListHeaderRenderer::setHorizontalAlign",
          [](DefaultGroupedListHeaderRenderer& c, int v) {
            c.setHorizontalAlign(static_cast<HorizontalAlign>(v));
          },
          [](const DefaultGroupedListHeaderRenderer& c) { return index(c.horizontalAlign()); }, 0),
      row<Header>(
          "Header::setTitleFormat", [](Header& c, int v) { c.setTitleFormat(format(v)); },
          [](const Header& c) { return sizeOf(c.titleFormat()); }),
      row<Header>(
          "Header::setTitleAlign", [](Header& c, int v) { c.setTitleAlign(static_cast<HorizontalAlign>(v)); },
          [](const Header& c) { return index(c.titleAlign()); }, 0),
      row<Header>(
          "Header::setBackgroundSkin", [](Header& c, int v) { c.setBackgroundSkin(skin(v)); },
          [](const Header& c) { return widthOf(c.backgroundSkin()); }),
      row<Header>(
          "Header::setGap", [](Header& c, int v) { c.setGap(10.f + v); },
          [](const Header& c) { return c.gap(); }),
      row<Header>(
          "Header::setTitleGap", [](Header& c, int v) { c.setTitleGap(10.f + v); },
          [](const Header& c) { return c.titleGap(); }),
      row<TextInput>(
          "TextInput::setTextFormat", [](TextInput& c, int v) { c.setTextFormat(format(v)); },
          [](const TextInput& c) { return sizeOf(c.textFormat()); }),
      row<TextInput>(
          "TextInput::setPromptFormat", [](TextInput& c, int v) { c.setPromptFormat(format(v)); },
          [](const TextInput& c) { return sizeOf(c.promptFormat()); }),
      row<TextInput>(
          "TextInput::setBackgroundSkin", [](TextInput& c, int v) { c.setBackgroundSkin(skin(v)); },
          [](const TextInput& c) { return widthOf(c.backgroundSkin()); }),
      row<TextInput>(
          "TextInput::setBackgroundFocusedSkin",
          [](TextInput& c, int v) { c.setBackgroundFocusedSkin(skin(v)); },
          [](const TextInput& c) { return widthOf(c.backgroundFocusedSkin()); }),
      row<TextInput>(
          "TextInput::setCaretColor", [](TextInput& c, int v) { c.setCaretColor(0x100 + v); },
          [](const TextInput& c) { return static_cast<float>(c.caretColor()); }, 0x100),
      row<List>(
          "ScrollContainer::setBackgroundSkin", [](List& c, int v) { c.setBackgroundSkin(skin(v)); },
          [](const List& c) { return widthOf(c.backgroundSkin()); }),
      row<LayoutGroup>(
          "LayoutGroup::setBackgroundSkin", [](LayoutGroup& c, int v) { c.setBackgroundSkin(skin(v)); },
          [](const LayoutGroup& c) { return widthOf(c.backgroundSkin()); }),
      row<PickerList>(
          "PickerList::setPopUpMargins",
          [](PickerList& c, int v) { c.setPopUpMargins(Padding::all(10.f + v)); },
          [](const PickerList& c) { return c.popUpMargins().top; }),
      row<PickerPanel>(
          "PickerPanel::setBackgroundSkin", [](PickerPanel& c, int v) { c.setBackgroundSkin(skin(v)); },
          [](const PickerPanel& c) { return widthOf(c.backgroundSkin()); }, 10, pickerPanel),
      row<PickerPanel>(
          "PickerPanel::setGap", [](PickerPanel& c, int v) { c.setGap(10.f + v); },
          [](const PickerPanel& c) { return c.gap(); }, 10, pickerPanel),
      row<ScrollText>(
          "ScrollText::setTextFormat", [](ScrollText& c, int v) { c.setTextFormat(format(v)); },
          [](const ScrollText& c) { return sizeOf(c.textFormat()); }),
  };
}

}  // namespace

// For every setter: code outranks the application's looks, which outrank the stock
// look, though the stock look runs last; the stock look fills what nothing else set; and
// once the control is styled its code writes freely.
TEST(LookPrecedence, EverySetterKeepsCodeOverApplicationOverStock) {
  // Expectations rather than assertions are used, so one setter that breaks the order does not
  // hide the results of those after it.
  for (const LookSetter& setter : lookSetters()) {
    SCOPED_TRACE(setter.name);
    // New themes for each setter, so the stylers of one row never act on the controls of another.
    Theme both, stockOnly;
    setter.register_(both, true, true);
    setter.register_(stockOnly, false, true);

    // Code first: for the top padding it writes 10, then the theme offers 11 and 12, and 10 must
    // remain.
    auto coded = setter.make();
    setter.write(*coded, 0);
    both.apply(*coded);
    EXPECT_EQ(setter.read(*coded), setter.base + 0) << "the looks overwrote what code set first";
    // Writing 1 proves the change went through, because the check above has just shown that the
    // control held 0. A control that went on guarding its value after styling would still read
    // base + 0.
    setter.write(*coded, 1);
    EXPECT_EQ(setter.read(*coded), setter.base + 1) << "code after styling was refused";

    // A second control with nothing set by code. Both looks compete here, and 11 must win over 12
    // in the padding example.
    auto styled = setter.make();
    both.apply(*styled);
    EXPECT_EQ(setter.read(*styled), setter.base + 1) << "the stock look overwrote the application's";

    // Only the stock look is registered, so its 12 must arrive. Without this case, a stock look
    // that never ran at all would pass the two checks above.
    auto bare = setter.make();
    stockOnly.apply(*bare);
    EXPECT_EQ(setter.read(*bare), setter.base + 2) << "the stock look did not fill an unset look";
  }
}
