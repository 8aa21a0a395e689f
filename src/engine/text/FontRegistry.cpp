#include "engine/text/FontRegistry.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/FileContents.h"
#include "platform/Log.h"

namespace engine {

namespace {

// Bounds the per-font cache of word widths; a long-running screen full of changing
// numbers must not grow it without end.
constexpr std::size_t MAX_CACHED_WIDTHS = 20000;

// Bytes in a character, judged by its lead byte: 0xE2 >> 4 is 0xE, so 3. A stray continuation byte
// counts as 1, which keeps the loop in fit() moving.
std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// A code point no font of ours maps: it is drawn as the missing-glyph box, which no
// kerning pair names, so strings set between two of them keep their own shaping and
// spacing, and the boxes' known extents reveal the string's advance and ink.
constexpr std::string_view MARK = "\xEE\x80\x80";  // U+E000

int inkWidth(TTF_Font* font, const std::string& utf8) {
  int w = 0;
  int h = 0;
  return TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0 ? w : 0;
}

}  // namespace

void FontRegistry::FontCloser::operator()(TTF_Font* font) const {
  if (font) TTF_CloseFont(font);
}

FontRegistry::FontRegistry() = default;

FontRegistry::~FontRegistry() {
  // Fonts have to be closed while SDL_ttf is still running. Left to member destruction, open_
  // would be emptied only after TTF_Quit().
  open_.clear();
  if (ttfStarted_) TTF_Quit();
}

// The text library starts with the first font, not with the registry, which the launch
// makes before its first frame.
bool FontRegistry::start() {
  // A failed start is remembered too, so later calls return false without another attempt.
  if (startTried_) return ttfStarted_;
  startTried_ = true;
  if (TTF_Init() != 0) {
    platform::logError("FontRegistry: TTF_Init failed: ", SDL_GetError());
    return false;
  }
  ttfStarted_ = true;
  return true;
}

platform::Result<std::string> FontRegistry::registerFont(std::vector<std::uint8_t> data) {
  auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(data));
  // The span points into the heap vector, which stays put when the shared_ptr is moved on the next
  // line.
  const std::span<const std::uint8_t> bytes(*owned);
  return registerFace(bytes, std::move(owned));
}

platform::Result<std::string> FontRegistry::registerEmbeddedFont(std::span<const std::uint8_t> staticBytes) {
  return registerFace(staticBytes, nullptr);
}

platform::Result<std::string> FontRegistry::registerFace(
    std::span<const std::uint8_t> bytes, std::shared_ptr<const std::vector<std::uint8_t>> owned) {
  if (!start()) return platform::Error{"the font system did not start"};
  if (bytes.empty()) return platform::Error{"empty font data"};
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // Opened only to read the names, which do not depend on the size. The 1 makes SDL_ttf close the
  // stream itself.
  std::unique_ptr<TTF_Font, FontCloser> probe(rw ? TTF_OpenFontRW(rw, 1, 12) : nullptr, FontCloser{});
  if (!probe) return platform::Error{std::string("not a font: ") + SDL_GetError()};
  const char* familyName = TTF_FontFaceFamilyName(probe.get());
  if (!familyName || !*familyName) return platform::Error{"the font reports no family name"};
  const char* styleName = TTF_FontFaceStyleName(probe.get());
  Face face;
  face.family = familyName;
  // Faces beyond regular, bold and italic (Light, Medium, Black...) are families of their
  // own, as the font's own legacy family name has them ("Roboto Light"): otherwise a light
  // and a regular face would answer to one name and could not be told apart.
  std::string_view style = styleName ? styleName : "";
  // Takes the style apart word by word: family "Roboto" with style "Light Italic" becomes family
  // "Roboto Light" with italic set. A word the family name already contains is not added again.
  while (!style.empty()) {
    while (!style.empty() && style.front() == ' ') style.remove_prefix(1);
    const std::size_t end = std::min(style.find(' '), style.size());
    const std::string_view word = style.substr(0, end);
    style.remove_prefix(end);
    if (word.empty() || word == "Regular" || word == "Normal" || word == "Roman" || word == "Book") continue;
    if (word == "Bold") {
      face.bold = true;
    } else if (word == "Italic" || word == "Oblique") {
      face.italic = true;
    } else if (face.family.find(word) == std::string::npos) {
      face.family += ' ';
      face.family += word;
    }
  }
  face.bytes = bytes;
  face.owned = std::move(owned);
  // Copied out first, because the face is moved into the list before the name is returned.
  const std::string family = face.family;
  faces_.push_back(std::move(face));
  return family;
}

platform::Result<std::string> FontRegistry::registerFile(const std::string& path) {
  auto data = platform::FileContents::bytes(path);
  if (!data) return platform::Error{"cannot read font file " + path};
  return registerFont(std::move(*data));
}

bool FontRegistry::hasFamily(std::string_view family) const {
  return std::any_of(faces_.begin(), faces_.end(), [&](const Face& f) { return f.family == family; });
}

std::vector<std::string> FontRegistry::families() const {
  std::vector<std::string> out;
  for (const Face& f : faces_) {
    if (std::find(out.begin(), out.end(), f.family) == out.end()) out.push_back(f.family);
  }
  return out;
}

FontRegistry::OpenFont* FontRegistry::open(const TextFormat& format) {
  if (faces_.empty()) return nullptr;
  std::string_view family = format.family;
  if (!hasFamily(family)) {
    if (std::find(warnedFamilies_.begin(), warnedFamilies_.end(), format.family) == warnedFamilies_.end()) {
      warnedFamilies_.push_back(format.family);
      platform::logWarning("FontRegistry: no font of family \"", format.family, "\"; using \"",
                           faces_.front().family, "\"");
    }
    family = faces_.front().family;
  }
  // Nearest face: the exact weight and slant, else the one differing least (slant first).
  std::size_t best = faces_.size();
  int bestScore = 1 << 30;
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    if (faces_[i].family != family) continue;
    const int score = (faces_[i].bold != format.bold ? 1 : 0) + (faces_[i].italic != format.italic ? 2 : 0);
    if (score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  int synthetic = TTF_STYLE_NORMAL;
  if (format.bold && !faces_[best].bold) synthetic |= TTF_STYLE_BOLD;
  if (format.italic && !faces_[best].italic) synthetic |= TTF_STYLE_ITALIC;
  const int size = std::clamp(format.size, 1, 2000);
  const Key key{best, size, synthetic};
  auto found = open_.find(key);
  if (found != open_.end()) return &found->second;

  const std::span<const std::uint8_t> bytes = faces_[best].bytes;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  OpenFont opened;
  opened.font =
      std::unique_ptr<TTF_Font, FontCloser>(rw ? TTF_OpenFontRW(rw, 1, size) : nullptr, FontCloser{});
  if (!opened.font) {
    platform::logError("FontRegistry: cannot open ", faces_[best].family, " at ", size, ": ", SDL_GetError());
    return nullptr;
  }
  TTF_SetFontStyle(opened.font.get(), synthetic);
  // Light hinting fits glyphs to the pixel grid vertically only: full hinting moves stems
  // sideways and rounds each glyph's advance, which opens gaps inside words ("af ter").
  TTF_SetFontHinting(opened.font.get(), TTF_HINTING_LIGHT);
  const std::string mark(MARK);
  opened.markWidth = inkWidth(opened.font.get(), mark);
  opened.markPairWidth = inkWidth(opened.font.get(), mark + mark);
  return &open_.emplace(key, std::move(opened)).first->second;
}

TTF_Font* FontRegistry::font(const TextFormat& format) {
  OpenFont* f = open(format);
  return f ? f->font.get() : nullptr;
}

int FontRegistry::ascent(const TextFormat& format) {
  TTF_Font* f = font(format);
  // Without a font the format's size stands in, so a line still has some height.
  return f ? TTF_FontAscent(f) : format.size;
}

int FontRegistry::descent(const TextFormat& format) {
  TTF_Font* f = font(format);
  // SDL_ttf gives the descent as a negative number, while this interface wants it positive.
  return f ? -TTF_FontDescent(f) : 0;
}

// SDL_ttf reports only a string's ink width, measured from its leftmost ink or its pen
// start, whichever lies further left. Set between two missing-glyph boxes, the string's
// advance is what it adds to the width of the two boxes alone; set after or before one,
// its ink's right end and its reach back before the pen show.
FontRegistry::Extent& FontRegistry::extent(OpenFont& f, std::string_view utf8, bool withInk) {
  scratch_.assign(utf8);
  auto found = f.extents.find(scratch_);
  if (found == f.extents.end()) {
    if (f.extents.size() >= MAX_CACHED_WIDTHS) f.extents.clear();
    Extent e;
    const std::string mark(MARK);
    if (f.markPairWidth > f.markWidth && f.markWidth > 0) {
      e.advance = std::max(0, inkWidth(f.font.get(), mark + scratch_ + mark) - f.markPairWidth);
    } else {
      e.advance = inkWidth(f.font.get(), scratch_);
    }
    found = f.extents.emplace(scratch_, e).first;
  }
  Extent& e = found->second;
  if (withInk && !e.ink) {
    Ink ink{0, e.advance};
    if (f.markPairWidth > f.markWidth && f.markWidth > 0) {
      const std::string mark(MARK);
      const int markAdvance = f.markPairWidth - f.markWidth;
      ink.right = inkWidth(f.font.get(), mark + scratch_) - markAdvance;
      ink.left = std::max(0, inkWidth(f.font.get(), scratch_ + mark) - e.advance - f.markWidth);
      // A string of spaces has no ink of its own: the box after it was all that showed.
      if (ink.right < 0) ink.right = 0;
    }
    e.ink = ink;
  }
  return e;
}

int FontRegistry::measure(const TextFormat& format, std::string_view utf8) {
  if (utf8.empty()) return 0;
  OpenFont* f = open(format);
  return f ? extent(*f, utf8, false).advance : 0;
}

FontMetrics::Ink FontRegistry::ink(const TextFormat& format, std::string_view utf8) {
  if (utf8.empty()) return {};
  OpenFont* f = open(format);
  return f ? *extent(*f, utf8, true).ink : Ink{};
}

std::size_t FontRegistry::fit(const TextFormat& format, std::string_view utf8, int width) {
  if (utf8.empty() || width <= 0) return 0;
  OpenFont* f = open(format);
  if (!f) return 0;
  scratch_.assign(utf8);
  int extent = 0;
  int count = 0;
  if (TTF_MeasureUTF8(f->font.get(), scratch_.c_str(), width, &extent, &count) != 0) return 0;
  // SDL_ttf counts characters; the caller wants bytes.
  std::size_t bytes = 0;
  // With a count of 2, a euro sign and an "a" give 3 + 1 = 4 bytes.
  for (int i = 0; i < count && bytes < utf8.size(); ++i) {
    bytes += utf8Length(static_cast<unsigned char>(utf8[bytes]));
  }
  // A character cut off at the end of the input would otherwise push the count past it.
  return std::min(bytes, utf8.size());
}

}  // namespace engine
