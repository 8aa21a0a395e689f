// Draws every kit control in the stock look on the offscreen renderer and saves the
// frame as build/gallery/kit.png (and the open picker list as kit-popup.png), so a
// person can look at it.
#include <gtest/gtest.h>

#include <filesystem>

#include "DrawnKitFixture.h"
#include "engine/Image.h"
#include "engine/Texture.h"
#include "engine/text/StyleSheet.h"
#include "kit/Button.h"
#include "kit/Check.h"
#include "kit/GroupedList.h"
#include "kit/Header.h"
#include "kit/ImageLoader.h"
#include "kit/Label.h"
#include "kit/LayoutGroup.h"
#include "kit/List.h"
#include "kit/PickerList.h"
#include "kit/PopUpManager.h"
#include "kit/ScrollText.h"
#include "kit/TextInput.h"
#include "kit/TiledRowsLayout.h"
#include "kit/VerticalLayout.h"

using namespace kit;

namespace {

// Builds one page of sample controls, has the engine draw it offscreen and writes the frame to a
// PNG, then opens a picker list and writes a second frame. The fixture starts the engine with a
// theme that also styles the captions, and keeps the textures that the page points to. Controls
// are made, handed to the root group and adjusted through the reference that comes back. Touch and
// focus are applied last, once the page is laid out, and must still hold when the frame is saved.
// The checks cover only state, row count and file size; no pixels are compared.
constexpr int W = 640;
constexpr int H = 1136;

// A picture to show in image views and grid cells: a soft two-colour gradient.
engine::Bitmap picture(int w, int h, std::uint32_t a, std::uint32_t b) {
  // Both colours are 0xRRGGBB. t is the mean of the two fractions across and down, so it starts at
  // 0 in the top left corner and stays below 1. For 0xE07A1F to 0xF6C343 at 22 by 22, pixel (11,
  // 11) has t = 0.5 and red 224 + 22 * 0.5 = 235. The difference is signed, so a channel may also
  // fall.
  engine::Bitmap bm(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float t = (static_cast<float>(x) / w + static_cast<float>(y) / h) / 2;
      std::uint8_t* p = bm.row(y) + x * 4;
      for (int c = 0; c < 3; ++c) {
        const int ca = (a >> (16 - 8 * c)) & 0xFF, cb = (b >> (16 - 8 * c)) & 0xFF;
        p[2 - c] = static_cast<std::uint8_t>(ca + (cb - ca) * t);  // blue first in memory
      }
      p[3] = 255;
    }
  }
  return bm;
}

template <class T>
T& place(LayoutGroup& root, std::unique_ptr<T> control, float x, float y) {
  // The root takes ownership here and control is empty afterwards, so callers must go on with the
  // returned reference. It keeps the concrete type T, which lets them call that control's own
  // setters.
  T& ref = root.addItem(std::move(control));
  ref.setPosition(x, y);
  return ref;
}

std::unique_ptr<Label> caption(std::string text) {
  auto l = std::make_unique<Label>(std::move(text));
  // This name must match the one given to setStyler in SetUp, which is how a caption gets its
  // small grey text.
  l->addStyleName("gallery-caption");
  return l;
}

struct Gallery : DrawnKitFixture {
  // Owns what texture() hands out as raw pointers. TearDown drops the kit and the engine before
  // the fixture's members are destroyed, so the textures outlive the controls that use them.
  std::vector<std::unique_ptr<engine::Texture>> textures;

  void SetUp() override {
    auto theme = std::make_unique<StockTheme>(family);
    auto small = engine::makeTextFormat(family, 13, 0x888888);
    // The styler has to be added before start(), which takes the theme away. The format is
    // captured by value because the styler outlives this function.
    theme->setStyler<Label>("gallery-caption", [small](Label& l) { l.setTextFormat(small); });
    start(W, H, engine::Color::fromRgb(0xFAFAFA), std::move(theme));
  }
  const engine::Texture* texture(engine::Bitmap bm) {
    // Growing the vector moves only the owning pointers, not the textures, so pointers returned
    // earlier stay valid.
    textures.push_back(engine::Texture::fromBitmap(std::move(bm)));
    return textures.back().get();
  }
  std::filesystem::path save(const char* name) {
    const std::filesystem::path dir = std::filesystem::path(VL_BINARY_DIR) / "gallery";
    std::filesystem::create_directories(dir);
    const auto file = dir / name;
    // Asks for a frame first, so that renderIfNeeded() has one to draw before the renderer's
    // picture is saved.
    engine->requestFrame();
    engine->renderIfNeeded();
    auto saved = engine->renderer().saveFramePng(file);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // the path. The error is read only on failure.
    EXPECT_TRUE(saved.ok()) << saved.error();
    return file;
  }
};

}  // namespace

TEST_F(Gallery, DrawsEveryControlInTheStockLook) {
  auto& root = static_cast<LayoutGroup&>(engine->stage().setRoot(std::make_unique<LayoutGroup>()));
  root.setSize(W, H);

  auto header = std::make_unique<Header>();
  header->setTitle("Kit gallery");
  // Filled with push_back because a braced list would have to copy the unique_ptrs.
  std::vector<std::unique_ptr<engine::DisplayObject>> left, right;
  left.push_back(std::make_unique<Button>("Back"));
  right.push_back(std::make_unique<Button>("Edit"));
  header->setLeftItems(std::move(left));
  header->setRightItems(std::move(right));
  header->setWidth(W);
  place(root, std::move(header), 0, 0);

  // Buttons in each state.
  const float col1 = 16, col2 = 328;
  place(root, caption("Buttons: up, pressed, disabled, selected, with icon"), col1, 76);
  auto& up = place(root, std::make_unique<Button>("Up"), col1, 98);
  (void)up;
  auto& pressed = place(root, std::make_unique<Button>("Pressed"), col1 + 70, 98);
  auto& disabled = place(root, std::make_unique<Button>("Disabled"), col1 + 190, 98);
  disabled.setEnabled(false);
  auto& selected = place(root, std::make_unique<Button>("Selected"), col1, 156);
  selected.setSelected(true);
  auto& iconic = place(root, std::make_unique<Button>("With icon"), col1 + 130, 156);
  iconic.setIcon(ButtonState::Up,
                 std::make_unique<engine::Image>(texture(picture(22, 22, 0xE07A1F, 0xF6C343))));

  // Check boxes.
  place(root, caption("Check boxes"), col2, 76);
  place(root, std::make_unique<Check>("Remind me daily"), col2, 98);
  auto& checked = place(root, std::make_unique<Check>("Use my location"), col2, 136);
  checked.setSelected(true);

  // Labels.
  place(root, caption("Labels: wrapped plain text, and HTML"), col1, 216);
  auto& wrapped = place(root,
                        std::make_unique<Label>("A label wraps its text at the width its owner gives it, "
                                                "word by word, and measures the lines it needs."),
                        col1, 238);
  wrapped.setWordWrap(true);
  wrapped.setWidth(290);
  auto& html = place(root,
                     std::make_unique<Label>("Read as <b>HTML</b>: <font color=\"#2F6FD0\">colour</font>, "
                                             "<u>underline</u> and&nbsp;entities &amp; more"),
                     col2, 238);
  html.setHtml(true);
  html.setWordWrap(true);
  // The right column ends at 328 + 296 = 624, which leaves the same 16 px margin as on the left.
  html.setWidth(296);

  // Text inputs.
  place(root, caption("Text inputs: prompt, and focused with non-ASCII text"), col1, 318);
  auto& prompt = place(root, std::make_unique<TextInput>(), col1, 340);
  prompt.setPrompt("Postcode or town");
  prompt.setWidth(290);
  auto& typed = place(root, std::make_unique<TextInput>(), col2, 340);
  typed.setWidth(296);
  typed.setText("Zürich – Café Ødegård");

  // Picker lists.
  place(root, caption("Picker lists: prompt, and a chosen item"), col1, 404);
  auto& picker = place(root, std::make_unique<PickerList>(), col1, 426);
  picker.setPrompt("Choose a time");
  picker.setItems({std::string("07:00"), std::string("08:00"), std::string("09:00")});
  picker.setWidth(290);
  auto& chosen = place(root, std::make_unique<PickerList>(), col2, 426);
  std::vector<std::any> ranges;
  for (int km : {5, 10, 25, 50})
    ranges.emplace_back(ItemRecord{{"name", "Within " + std::to_string(km) + " km"}});
  // Must be the key used in the records above. Index 1 is then "Within 10 km".
  chosen.setLabelField("name");
  chosen.setItems(ranges);
  chosen.setSelectedIndex(1);
  chosen.setWidth(296);

  // A 1,000-row list with a selection, scrolled part-way, and a grouped list.
  place(root, caption("List (1,000 rows, virtual)"), col1, 490);
  auto& list = place(root, std::make_unique<List>(), col1, 512);
  std::vector<std::any> rows;
  for (int i = 0; i < 1000; ++i) rows.emplace_back(std::string("Row ") + std::to_string(i));
  list.setItems(std::move(rows));
  list.setSize(290, 260);
  list.setSelectedIndex(14);
  // Lays the list out with its rows and size before it is asked to scroll to a row.
  list.validate();
  list.scrollToIndex(12);

  place(root, caption("Grouped list"), col2, 490);
  auto& grouped = place(root, std::make_unique<GroupedList>(), col2, 512);
  std::vector<ListGroup> groups;
  for (const char* letter : {"A", "B", "C"}) {
    ListGroup g;
    g.header = std::string(letter);
    for (const char* term : {" term one", " term two", " term three"})
      g.children.emplace_back(letter + std::string(term));
    groups.push_back(std::move(g));
  }
  grouped.setGroups(std::move(groups));
  grouped.setSize(296, 260);
  // Group and item both count from zero, so this is "B term two".
  grouped.setSelectedLocation(1, 1);

  // An image grid (a list on a virtual tiled layout) and an image view.
  place(root, caption("Image grid (tiled rows) and image view"), col1, 786);
  auto& grid = place(root, std::make_unique<List>(), col1, 808);
  auto tiles = std::make_unique<TiledRowsLayout>();
  tiles->horizontalGap = tiles->verticalGap = 6;
  tiles->padding = Padding::all(6);
  tiles->useVirtualLayout = true;
  grid.setLayout(std::move(tiles));
  const engine::Texture* thumb = texture(picture(90, 64, 0x5B8DEF, 0x9EE6C5));
  // Twelve copies of one record, all pointing to the same texture. The records have no text, so
  // the renderers below go without a label.
  std::vector<std::any> cells(12, ItemRecord{{"iconSource", thumb}});
  grid.setItemRendererProperties([](DefaultListItemRenderer& r) {
    r.setHasLabel(false);
    r.setPadding(0);
  });
  grid.setItems(std::move(cells));
  grid.setSize(290, 150);
  auto& image = place(root, std::make_unique<ImageLoader>(texture(picture(160, 90, 0xE07A1F, 0x7E57C2)), 1.f),
                      col2, 808);
  image.setSize(296, 150);  // fitted, aspect kept, centred

  // Scrolling rich text.
  place(root, caption("Scroll text (HTML with a style sheet)"), col1, 968);
  auto& text = place(root, std::make_unique<ScrollText>(), col1, 990);
  auto sheet = std::make_shared<engine::StyleSheet>();
  engine::TextStyle h3, emphasized;
  h3.size = 20;
  h3.color = 0x472F91;
  emphasized.color = 0x000000;
  emphasized.bold = true;
  // The names follow the markup below: "h3" is the tag, and the leading dot makes ".emphasized"
  // the span's class.
  sheet->setStyle("h3", h3);
  sheet->setStyle(".emphasized", emphasized);
  text.setStyleSheet(sheet);
  text.setText(
      "<h3>At work</h3><p>Stand up and move <span class=\"emphasized\">every half hour</span>; "
      "keep the screen at eye level.</p><ul><li>Feet flat on the floor</li><li>Shoulders relaxed</li>"
      "</ul><p>More advice follows below.</p>");
  // 608 is the stage width less a 16 px margin on each side; the bottom, 990 + 130 = 1120, leaves
  // 16 px as well.
  text.setSize(608, 130);

  // Hold a finger on one button so it draws pressed.
  root.validate();
  // Needs the layout from validate(). The button was placed at (86, 98), so the finger goes down
  // at (91, 103) in the root.
  const engine::Point at = pressed.localToGlobal({5, 5});
  engine->touches().begin(7, at);
  // Focused after the press, which would otherwise take the focus away.
  typed.setFocus();

  const auto file = save("kit.png");
  EXPECT_TRUE(pressed.isDown());
  EXPECT_TRUE(typed.hasFocus());
  // Shows that the list is virtual: at most 8 row renderers for 1,000 rows.
  EXPECT_LE(list.renderersBuilt(), 8u);
  EXPECT_GT(std::filesystem::file_size(file), 10'000u);
  // Same id as in begin(). The finger is lifted before the picker opens, so the second picture has
  // no touch held.
  engine->touches().end(7, at);

  // The picker's pop-up list over the modal overlay.
  chosen.openList();
  ASSERT_TRUE(chosen.isOpen());
  const auto popup = save("kit-popup.png");
  EXPECT_GT(std::filesystem::file_size(popup), 10'000u);
}
