#include "engine/text/TextField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/PackedBitmap.h"
#include "engine/RenderSupport.h"
#include "engine/text/RichText.h"
#include "engine/text/TextRenderer.h"

namespace engine {

namespace {
// A single static instance, so its address, which styled() compares, stays the same from call to
// call.
const StyleSheet& noStyles() {
  static const StyleSheet empty;
  return empty;
}

constexpr std::string_view ELLIPSIS = "\u2026";

// One line of plain text as drawn on a single line: cut after its last whole word that
// leaves room for an ellipsis when it is wider than any texture may be.
std::string fitLine(std::string_view line, const TextFormat& format, FontMetrics& metrics) {
  // No glyph is narrower than a pixel nor longer than four bytes: a longer line cannot fit,
  // and measuring only this much keeps a huge one cheap.
  const std::size_t probe = static_cast<std::size_t>(TextRenderer::MAX_SIDE) * 4 + 8;
  if (line.size() <= probe && metrics.measure(format, line) <= TextRenderer::MAX_SIDE)
    return std::string(line);
  const int room = TextRenderer::MAX_SIDE - metrics.measure(format, ELLIPSIS);
  std::size_t end = metrics.fit(format, line.substr(0, std::min(line.size(), probe)), room);
  // Goes back to the last space in the part that fits: "alpha beta gam" becomes "alpha beta" plus
  // the ellipsis. With no space, or one only at the very start, the word itself is cut.
  const std::size_t space = line.substr(0, end).find_last_of(' ');
  if (space != std::string_view::npos && space > 0) end = space;
  while (end > 0 && line[end - 1] == ' ') --end;
  return std::string(line.substr(0, end)) + std::string(ELLIPSIS);
}

std::string fitLines(const std::string& text, const TextFormat& format, FontMetrics& metrics) {
  std::string out;
  std::string_view rest = text;
  while (true) {
    const std::size_t newline = rest.find('\n');
    // On the last line newline is npos, so substr takes all that is left. Text ending in '\n' goes
    // round once more with an empty line, which keeps the final break.
    out += fitLine(rest.substr(0, newline), format, metrics);
    if (newline == std::string_view::npos) break;
    out += '\n';
    rest.remove_prefix(newline + 1);
  }
  return out;
}
}  // namespace

// A null format is replaced by a default one here and in setFormat(), so format_ can be
// dereferenced everywhere without a check.
TextField::TextField(FontRegistry& fonts, TextFormatPtr format)
    : format_(format ? std::move(format) : std::make_shared<TextFormat>()), cache_(fonts) {}

TextField::~TextField() = default;

void TextField::setText(std::string text) {
  // The mode counts as well as the string: the same characters read differently as plain text and
  // as HTML.
  if (!html_ && text == text_) return;
  text_ = std::move(text);
  html_ = false;
  parsed_.reset();
  invalidate();
}

void TextField::setHtmlText(std::string html) {
  if (html_ && html == text_) return;
  text_ = std::move(html);
  html_ = true;
  parsed_.reset();
  invalidate();
}

void TextField::setFormat(TextFormatPtr format) {
  format_ = format ? std::move(format) : std::make_shared<TextFormat>();
  parsed_.reset();
  invalidate();
}

void TextField::setStyleSheet(std::shared_ptr<const StyleSheet> sheet) {
  styleSheet_ = std::move(sheet);
  // parsed_ knows the sheet only by address and revision, and a new sheet may be allocated where a
  // freed one stood, so the old result is dropped here and not left for styled() to detect.
  parsed_.reset();
  invalidate();
}

void TextField::setWordWrap(bool wrap) {
  if (wordWrap_ == wrap) return;
  wordWrap_ = wrap;
  invalidate();
}

void TextField::setWidth(float width) {
  // Stores the box unscaled: a width of 200 at scaleX 2 becomes 100. The lower bound on the scale
  // prevents division by zero, and NaN or infinity counts as no width.
  const int w = width > 0 && std::isfinite(width)
                    ? static_cast<int>(std::lround(width / std::max(scaleX(), 1e-6f)))
                    : 0;
  if (w == boxWidth_) return;
  boxWidth_ = w;
  invalidate();
}

void TextField::setHeight(float height) {
  const int h = height > 0 && std::isfinite(height)
                    ? static_cast<int>(std::lround(height / std::max(scaleY(), 1e-6f)))
                    : 0;
  if (h == boxHeight_) return;
  boxHeight_ = h;
  invalidate();
}

const StyledText& TextField::styled() const {
  if (!html_) {
    // Rebuilt when the text or the format's values change: a shared format may change under it.
    const bool singleLine = !(wordWrap_ && boxWidth_ > 0);
    // The pointer is compared as well as the values, because plain_ holds the pointer itself and
    // must follow a new format that happens to be equal. The empty() test forces the first build
    // and guards the indexing after it.
    if (plainSource_ != text_ || !(plainFormat_ == *format_) || plainSingleLine_ != singleLine ||
        plain_.paragraphs.empty() || plain_.paragraphs[0].runs[0].format != format_) {
      plainSource_ = text_;
      plainFormat_ = *format_;
      plainSingleLine_ = singleLine;
      // Only unwrapped lines are cut to the texture limit; wrapped text goes in whole, as the
      // layout breaks it at the box width.
      plain_ = StyledText::plain(singleLine ? fitLines(text_, *format_, cache_.fonts()) : text_, format_);
    }
    return plain_;
  }
  const StyleSheet& sheet = styleSheet_ ? *styleSheet_ : noStyles();
  if (!parsed_ || !(parsed_->base == *format_) || parsed_->sheet != &sheet ||
      parsed_->sheetRevision != sheet.revision()) {
    parsed_ = Parsed{RichText::parse(text_, sheet, *format_), *format_, &sheet, sheet.revision()};
  }
  return parsed_->text;
}

TextLayoutOptions TextField::options() const {
  return {boxWidth_, wordWrap_ && boxWidth_ > 0};
}

float TextField::textWidth() const {
  return static_cast<float>(cache_.layout(styled(), options()).measuredWidth());
}

float TextField::textHeight() const {
  return static_cast<float>(cache_.layout(styled(), options()).measuredHeight());
}

Rect TextField::localBounds() const {
  const TextLayout& layout = cache_.layout(styled(), options());
  const int w = boxWidth_ > 0 ? boxWidth_ : layout.measuredWidth();
  const int h = boxHeight_ > 0 ? boxHeight_ : layout.measuredHeight();
  return Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
}

Rect TextField::paintBounds() const {
  const TextLayout& layout = cache_.layout(styled(), options());
  const Rect box = localBounds();
  // Bands are drawn no lower than the box.
  const float h = boxHeight_ > 0 ? box.height : static_cast<float>(layout.measuredHeight());
  // A box of 100 by 20 around text of 150 by 60 gives 150 by 20: overflow shows sideways, but
  // render() cuts it at the bottom.
  return box.united(Rect{0, 0, static_cast<float>(layout.measuredWidth()), h});
}

const TextLayout& TextField::dropStaleBands() {
  const TextLayout& layout = cache_.layout(styled(), options());
  if (cache_.revision() == bandsRevision_) return layout;
  bands_.clear();
  bands_.resize(static_cast<std::size_t>(TextRenderer::bandCount(layout)));
  bandsRevision_ = cache_.revision();
  return layout;
}

// The renderer's copy of a band's pixels is the one that counts; the texture keeps only
// the packed form (text is mostly clear, so it packs to a small fraction) for uploading
// again when the renderer is rebuilt. A band is packed while a scrolling frame waits for it.
const Texture* TextField::band(std::size_t index) {
  if (!bands_[index]) {
    Bitmap pixels = cache_.renderBand(styled(), options(), static_cast<int>(index));
    if (pixels.empty()) return nullptr;
    auto packed = PackedBitmap::open(PackedBitmap::pack(pixels, PackedBitmap::Effort::Fastest));
    bands_[index] =
        packed ? Texture::fromPacked(std::move(packed).value()) : Texture::fromBitmap(std::move(pixels));
  }
  return bands_[index].get();
}

void TextField::holdBands(float height, float top, float bottom, float reach) {
  for (std::size_t i = 0; i < bands_.size(); ++i) {
    const float bandTop = static_cast<float>(i) * TextRenderer::BAND_ROWS;
    const float bandBottom = std::min(bandTop + TextRenderer::BAND_ROWS, height);
    if (bandBottom > top && bandTop < bottom) {
      band(i);
    } else if (bandBottom <= top - reach || bandTop >= bottom + reach) {
      bands_[i].reset();
    }
  }
}

const Texture* TextField::texture() {
  dropStaleBands();
  return bands_.empty() ? nullptr : band(0);
}

std::size_t TextField::bandCount() const {
  return static_cast<std::size_t>(TextRenderer::bandCount(cache_.layout(styled(), options())));
}

std::size_t TextField::heldBandCount() const {
  return static_cast<std::size_t>(
      std::count_if(bands_.begin(), bands_.end(), [](const auto& band) { return band != nullptr; }));
}

void TextField::render(RenderSupport& support, float parentAlpha) {
  const TextLayout& layout = dropStaleBands();
  if (bands_.empty()) return;
  // The rows on show, in the field's own space; the bands within a screenful of them stay.
  const Rect& shown = support.shownArea();
  const Point a = support.transform().invert(Point{shown.x, shown.y});
  const Point b = support.transform().invert(Point{shown.right(), shown.bottom()});
  const float top = std::min(a.y, b.y);
  const float limit = boxHeight_ > 0 ? static_cast<float>(boxHeight_) : std::numeric_limits<float>::max();
  const float bottom = std::min(std::max(a.y, b.y), limit);
  holdBands(static_cast<float>(layout.measuredHeight()), top, bottom, std::max(a.y, b.y) - top);
  for (std::size_t i = 0; i < bands_.size(); ++i) {
    const float bandTop = static_cast<float>(i) * TextRenderer::BAND_ROWS;
    if (!bands_[i] || bandTop >= bottom || bandTop + bands_[i]->height() <= top) continue;
    const float w = bands_[i]->width();
    const float h = std::min(bands_[i]->height(), limit - bandTop);
    support.drawTextureRegion(*bands_[i], Rect{0, 0, w, h}, Rect{0, bandTop, w, h}, parentAlpha * alpha());
  }
}

}  // namespace engine
