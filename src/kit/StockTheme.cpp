/*
 * Paints a small set of textures in memory and registers stylers that give them to controls as
 * skins, together with shared text formats, paddings and gaps. The drawing helpers work out how
 * much of each pixel a shape covers and blend it into a bitmap. The constructor builds formats
 * first, then textures, then the stylers that use both. The theme keeps the textures, and stylers
 * hold plain pointers to them or reach formats through this, so the theme must outlive their use.
 */
#include "kit/StockTheme.h"

#include <algorithm>
#include <cmath>

#include "engine/Bitmap.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/Scale9Image.h"
#include "engine/Texture.h"
#include "kit/Button.h"
#include "kit/Check.h"
#include "kit/GroupedList.h"
#include "kit/Header.h"
#include "kit/ItemRenderer.h"
#include "kit/Label.h"
#include "kit/List.h"
#include "kit/PickerList.h"
#include "kit/PickerPanel.h"
#include "kit/ScrollText.h"
#include "kit/TextInput.h"

namespace kit {

namespace {

constexpr std::uint32_t INK = 0x222222;
constexpr std::uint32_t MUTED = 0x8A8A8A;
// Shared by selected text, selected and focused borders, the caret and the ticked box, so a change
// here recolours all of them together.
constexpr std::uint32_t ACCENT = 0x2F6FD0;
constexpr std::uint32_t FACE = 0xF3F3F3;
constexpr std::uint32_t FACE_DOWN = 0xD9D9D9;
constexpr std::uint32_t EDGE = 0x9C9C9C;
constexpr std::uint32_t SELECTED_FACE = 0xDCE8FA;
constexpr std::uint32_t WHITE = 0xFFFFFF;

struct Rgb {
  std::uint8_t r, g, b;
};
// Splits 0xRRGGBB; each cast keeps the low eight bits, so 0x2F6FD0 gives 0x2F, 0x6F and 0xD0.
Rgb rgb(std::uint32_t c) {
  return {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
          static_cast<std::uint8_t>(c)};
}

void put(engine::Bitmap& bm, int x, int y, std::uint32_t color, float coverage) {
  // Callers may pass pixels outside the bitmap or zero coverage; both leave it unchanged. Coverage
  // above 1 is cut to 1 below.
  if (x < 0 || y < 0 || x >= bm.width || y >= bm.height || coverage <= 0) return;
  std::uint8_t* p = bm.row(y) + x * 4;
  const Rgb c = rgb(color);
  const float a = std::min(1.f, coverage);
  // Over what is there, straight alpha.
  const float da = p[3] / 255.f;
  // The resulting opacity, by which the channels are divided to stay unmultiplied. Coverage 0.5 on
  // an empty pixel keeps the full colour with alpha 128; on an opaque pixel alpha stays 255 and
  // the colours mix half and half.
  const float oa = a + da * (1 - a);
  if (oa <= 0) return;
  // Blue, green, red in memory.
  p[0] = static_cast<std::uint8_t>(std::lround((c.b * a + p[0] * da * (1 - a)) / oa));
  p[1] = static_cast<std::uint8_t>(std::lround((c.g * a + p[1] * da * (1 - a)) / oa));
  p[2] = static_cast<std::uint8_t>(std::lround((c.r * a + p[2] * da * (1 - a)) / oa));
  p[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
}

// How much of pixel (x, y) lies inside a rounded rectangle inset by `inset`, sampled 4x4.
float roundedCoverage(int x, int y, int w, int h, float radius, float inset) {
  const float l = inset, t = inset, r = w - inset, b = h - inset;
  // The inset shortens the radius too, so inner and outer corners share a centre: radius 6 with
  // inset 1 gives 5. An inset beyond the radius gives square corners.
  const float rad = std::max(0.f, radius - inset);
  // Pixels wholly inside the straight parts, or wholly outside, need no sampling.
  if (x + 1 <= l || y + 1 <= t || x >= r || y >= b) return 0;
  if ((x >= l + rad && x + 1 <= r - rad && y >= t && y + 1 <= b) ||
      (y >= t + rad && y + 1 <= b - rad && x >= l && x + 1 <= r))
    return 1;
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      // Samples sit at the centres of a 4 by 4 grid, at 0.125, 0.375, 0.625 and 0.875 of the
      // pixel.
      const float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
      if (px < l || py < t || px > r || py > b) continue;
      // The nearest point of the rectangle shrunk by the radius; in a corner that is the arc's
      // centre. std::clamp needs its lower limit no higher than its upper one, so the radius may
      // be at most half the shorter side.
      const float cx = std::clamp(px, l + rad, r - rad), cy = std::clamp(py, t + rad, b - rad);
      if ((px - cx) * (px - cx) + (py - cy) * (py - cy) <= rad * rad) ++inside;
    }
  }
  return inside / 16.f;
}

// A rounded panel with a border, as a small texture for nine-slicing.
engine::Bitmap panel(int size, float radius, std::uint32_t fill, std::uint32_t border, float borderWidth) {
  engine::Bitmap bm(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float outer = roundedCoverage(x, y, size, size, radius, 0);
      const float inner = roundedCoverage(x, y, size, size, radius, borderWidth);
      // The border colour fills the whole shape and the fill then covers the inset part, leaving a
      // ring. Where the fill covers a pixel partly, the border shows through and smooths the seam.
      put(bm, x, y, border, outer);
      put(bm, x, y, fill, inner);
    }
  }
  return bm;
}

// A list row: a plain fill with a one-pixel rule along the bottom.
engine::Bitmap row(std::uint32_t fill, std::uint32_t rule) {
  engine::Bitmap bm(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) put(bm, x, y, y == 3 ? rule : fill, 1);
  return bm;
}

// The check box's tick, drawn as a thick antialiased stroke over the box.
void tick(engine::Bitmap& bm, std::uint32_t color) {
  const float s = static_cast<float>(bm.width);
  // The stroke's three points as shares of the width, which serves for both axes, so the bitmap
  // should be square. In a box of 24 they are about (5.8, 12.5), (10.1, 16.8) and (18.2, 7.7).
  const float ax = s * 0.24f, ay = s * 0.52f, bx = s * 0.42f, by = s * 0.70f, cx = s * 0.76f, cy = s * 0.32f;
  const float half = s * 0.07f;
  const auto dist = [](float px, float py, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    // Projects the point onto the segment and holds it between the ends, which rounds the caps.
    // The two ends must differ, or the division is by zero.
    const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    const float qx = x0 + t * dx - px, qy = y0 + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
  };
  for (int y = 0; y < bm.height; ++y) {
    for (int x = 0; x < bm.width; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // Taking the nearer segment draws the joint once; painting the two strokes separately would
      // blend its edge pixels twice.
      const float d = std::min(dist(px, py, ax, ay, bx, by), dist(px, py, bx, by, cx, cy));
      // Coverage fades over one pixel across the stroke's edge. In a box of 24, half is 1.68: full
      // up to a distance of 1.18, none from 2.18.
      put(bm, x, y, color, std::clamp(half + 0.5f - d, 0.f, 1.f));
    }
  }
}

// A small downward triangle: the picker's sign that it opens a list.
engine::Bitmap arrow(int w, std::uint32_t color) {
  // The triangle is half as tall as it is wide, and the bitmap adds a line: width 12 gives height
  // 7, with the tip at 6 and the last line clear.
  const int h = w / 2 + 1;
  engine::Bitmap bm(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int inside = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
          // Narrows evenly from half the width at the top to nothing at the tip: for width 12, a
          // sample 3 down reaches 3 to either side.
          const float halfWidth = (w / 2.f) * (1 - py / (w / 2.f));
          if (py <= w / 2.f && std::abs(px - w / 2.f) <= halfWidth) ++inside;
        }
      put(bm, x, y, color, inside / 16.f);
    }
  }
  return bm;
}

}  // namespace

StockTheme::~StockTheme() = default;

int StockTheme::px(float v) const {
  // Rounds to whole pixels, halves away from zero: 15 at scale 1.5 is 22.5 and becomes 23. Small
  // values can reach 0 at low scales, which is why the check box border is held to at least 1.
  return static_cast<int>(std::lround(v * scale_));
}

const engine::Texture* StockTheme::keep(std::unique_ptr<engine::Texture> texture) {
  textures_.push_back(std::move(texture));
  // The pointer is to the texture itself, not to its slot in textures_, so it stays good as more
  // are added.
  return textures_.back().get();
}

StockTheme::StockTheme(std::string fontFamily, float scale) : scale_(scale) {
  text_ = engine::makeTextFormat(fontFamily, px(18), INK);
  light_ = engine::makeTextFormat(fontFamily, px(18), MUTED);
  heading_ = engine::makeTextFormat(fontFamily, px(15), 0x555555);
  // Set on the shared format object before any styler can hand it out.
  heading_->bold = true;
  selected_ = engine::makeTextFormat(fontFamily, px(18), ACCENT);
  disabled_ = engine::makeTextFormat(fontFamily, px(18), 0xB0B0B0);
  headerTitle_ = engine::makeTextFormat(fontFamily, px(20), WHITE);
  headerTitle_->bold = true;

  const int cell = px(16);
  const float radius = px(6);
  // Each call makes a new image over the shared texture, since a skin is owned by the control it
  // is given to. The stretched centre is 2 by 2: a cell of 16 puts it at 7, leaving 7 pixels per
  // side, enough for the radius of 6.
  const auto slice = [cell](const engine::Texture* t) {
    return std::make_unique<engine::Scale9Image>(
        t, engine::Rect{static_cast<float>(cell / 2 - 1), static_cast<float>(cell / 2 - 1), 2, 2});
  };
  const auto* up = keep(engine::Texture::fromBitmap(panel(cell, radius, FACE, EDGE, 1)));
  const auto* down = keep(engine::Texture::fromBitmap(panel(cell, radius, FACE_DOWN, 0x7A7A7A, 1)));
  const auto* off = keep(engine::Texture::fromBitmap(panel(cell, radius, 0xFAFAFA, 0xD0D0D0, 1)));
  const auto* on = keep(engine::Texture::fromBitmap(panel(cell, radius, SELECTED_FACE, ACCENT, 1)));
  const auto* onDown = keep(engine::Texture::fromBitmap(panel(cell, radius, 0xBCD3F5, ACCENT, 1)));
  const auto* field = keep(engine::Texture::fromBitmap(panel(cell, px(4), WHITE, EDGE, 1)));
  const auto* fieldFocus = keep(engine::Texture::fromBitmap(panel(cell, px(4), WHITE, ACCENT, 2)));
  const auto* rowUp = keep(engine::Texture::fromBitmap(row(WHITE, 0xE2E2E2)));
  const auto* rowDown = keep(engine::Texture::fromBitmap(row(0xE6E6E6, 0xD6D6D6)));
  const auto* rowOn = keep(engine::Texture::fromBitmap(row(SELECTED_FACE, 0xC5D6F0)));
  const int box = px(24);
  const auto* boxOff =
      keep(engine::Texture::fromBitmap(panel(box, px(4), WHITE, EDGE, std::max(1, px(1.5f)))));
  // Border and fill share one colour, so the box is solid. The tick has to be drawn before the
  // bitmap is moved into its texture.
  engine::Bitmap checked = panel(box, px(4), ACCENT, ACCENT, 1);
  tick(checked, WHITE);
  const auto* boxOn = keep(engine::Texture::fromBitmap(std::move(checked)));
  const auto* chevron = keep(engine::Texture::fromBitmap(arrow(px(12), 0x555555)));
  // Rows stretch as two pieces only (fill and rule): a list redraws many each frame.
  const engine::Rect rowCentre{0, 0, 4, 3};

  auto buttonSkins = [=](Button& b) {
    b.setSkin(ButtonState::Up, slice(up));
    b.setSkin(ButtonState::Down, slice(down));
    b.setSkin(ButtonState::Disabled, slice(off));
    b.setSkin(ButtonState::SelectedUp, slice(on));
    b.setSkin(ButtonState::SelectedDown, slice(onDown));
  };
  auto formats = [this](Button& b) {
    b.setLabelFormat(ButtonState::Up, text_);
    b.setLabelFormat(ButtonState::Disabled, disabled_);
    b.setLabelFormat(ButtonState::SelectedUp, selected_);
    b.setLabelFormat(ButtonState::SelectedDown, selected_);
  };
  const Padding buttonPad{static_cast<float>(px(10)), static_cast<float>(px(16)), static_cast<float>(px(10)),
                          static_cast<float>(px(16))};

  setStockStyler<Button>([=, this](Button& b) {
    buttonSkins(b);
    formats(b);
    b.setPadding(buttonPad);
    b.setGap(static_cast<float>(px(8)));
  });
  // Sets only what concerns the picker's button: text on the left, the arrow on the right and a
  // wider gap. Skins, text formats and padding are not touched here.
  setStockStyler<Button>(PickerList::DEFAULT_CHILD_STYLE_NAME_BUTTON, [=, this](Button& b) {
    b.setHorizontalAlign(HorizontalAlign::Left);
    b.setIconPosition(IconPosition::Right);
    b.setGap(static_cast<float>(px(12)));
    b.setIcon(ButtonState::Up, std::make_unique<engine::Image>(chevron));
  });
  setStockStyler<Check>([=, this](Check& c) {
    formats(c);
    // Must follow formats(), which has just set the accent colour for both selected states; a
    // ticked check keeps the ordinary text colour.
    c.setLabelFormat(ButtonState::SelectedUp, text_);
    c.setLabelFormat(ButtonState::SelectedDown, text_);
    c.setIcon(std::make_unique<engine::Image>(boxOff));
    c.setSelectedIcon(std::make_unique<engine::Image>(boxOn));
    c.setGap(static_cast<float>(px(10)));
    c.setPadding(static_cast<float>(px(4)));
  });
  // A label inside another control keeps the format its owner gave it.
  setStockStyler<Label>([this](Label& l) {
    if (!l.textFormat()) l.setTextFormat(text_);
  });
  setStockStyler<TextInput>([=, this](TextInput& t) {
    t.setBackgroundSkin(slice(field));
    t.setBackgroundFocusedSkin(slice(fieldFocus));
    t.setTextFormat(text_);
    t.setPromptFormat(light_);
    t.setCaretColor(ACCENT);
    t.setPadding(static_cast<float>(px(10)));
  });
  const auto rowSkins = [=, this](ItemRenderer& r) {
    r.setSkin(ButtonState::Up, std::make_unique<engine::Scale9Image>(rowUp, rowCentre));
    r.setSkin(ButtonState::Down, std::make_unique<engine::Scale9Image>(rowDown, rowCentre));
    r.setSkin(ButtonState::SelectedUp, std::make_unique<engine::Scale9Image>(rowOn, rowCentre));
    r.setLabelFormat(ButtonState::Up, text_);
    r.setLabelFormat(ButtonState::SelectedUp, selected_);
    r.setPadding({static_cast<float>(px(12)), static_cast<float>(px(16)), static_cast<float>(px(12)),
                  static_cast<float>(px(16))});
    r.setGap(static_cast<float>(px(10)));
    r.setHorizontalAlign(HorizontalAlign::Left);
  };
  // Both renderer types are passed to rowSkins as ItemRenderer references, so a change there
  // alters plain and grouped rows alike.
  setStockStyler<DefaultListItemRenderer>([=](DefaultListItemRenderer& r) { rowSkins(r); });
  setStockStyler<DefaultGroupedListItemRenderer>([=](DefaultGroupedListItemRenderer& r) { rowSkins(r); });
  setStockStyler<DefaultGroupedListHeaderRenderer>([this](DefaultGroupedListHeaderRenderer& h) {
    h.setBackgroundSkin(std::make_unique<engine::Quad>(1.f, 1.f, engine::Color::fromRgb(0xE9E9E9)));
    h.setLabelFormat(heading_);
    h.setPadding({static_cast<float>(px(6)), static_cast<float>(px(16)), static_cast<float>(px(6)),
                  static_cast<float>(px(16))});
  });
  setStockStyler<List>([](List& l) {
    l.setBackgroundSkin(std::make_unique<engine::Quad>(1.f, 1.f, engine::Color::fromRgb(WHITE)));
  });
  setStockStyler<GroupedList>([](GroupedList& l) {
    l.setBackgroundSkin(std::make_unique<engine::Quad>(1.f, 1.f, engine::Color::fromRgb(WHITE)));
  });
  setStockStyler<List>(PickerList::DEFAULT_CHILD_STYLE_NAME_LIST, [](List& l) {
    l.setBackgroundSkin(std::make_unique<engine::Quad>(1.f, 1.f, engine::Color::fromRgb(WHITE)));
  });
  setStockStyler<PickerPanel>([=, this](PickerPanel& p) {
    p.setBackgroundSkin(std::make_unique<engine::Quad>(1.f, 1.f, engine::Color::fromRgb(WHITE)));
    p.setPadding(static_cast<float>(px(12)));
    p.setGap(static_cast<float>(px(8)));
  });
  // Over the stock text format only: a label's format has no layers of its own.
  setStockStyler<Label>(PickerPanel::DEFAULT_CHILD_STYLE_NAME_TITLE, [this](Label& l) {
    // A title may already carry text_ from the plain Label styler, so that counts as unset and
    // gives way to the heading. Any other format is left alone.
    if (!l.textFormat() || l.textFormat() == text_) l.setTextFormat(heading_);
  });
  setStockStyler<PickerList>([=, this](PickerList& p) {
    const float m = static_cast<float>(px(24));
    p.setPopUpMargins(Padding::all(m));
  });
  setStockStyler<Header>([this](Header& h) {
    h.setBackgroundSkin(
        std::make_unique<engine::Quad>(1.f, static_cast<float>(px(56)), engine::Color::fromRgb(0x3D4A5C)));
    h.setTitleFormat(headerTitle_);
    h.setPadding({static_cast<float>(px(6)), static_cast<float>(px(10)), static_cast<float>(px(6)),
                  static_cast<float>(px(10))});
    h.setGap(static_cast<float>(px(8)));
    h.setTitleGap(static_cast<float>(px(12)));
  });
  setStockStyler<ScrollText>([this](ScrollText& s) {
    // ScrollText only stores the format here; its label receives it in the next layoutContent().
    s.setTextFormat(text_);
    s.setPadding(static_cast<float>(px(12)));
  });
  // Captures nothing and returns a new quad on each call, which the caller owns.
  popUpOverlayFactory = [] {
    return std::make_unique<engine::Quad>(1.f, 1.f, engine::Color::fromRgb(0x000000, 102));
  };
}

}  // namespace kit
