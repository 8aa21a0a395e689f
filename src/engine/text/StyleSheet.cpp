/*
 * Stores text styles by selector, lays them over a format and reads colours. Storing and looking
 * up pass through the same selector normalising, so both agree on the key. A style overwrites just
 * the fields it has set, so applying several in turn lets the later ones win.
 */
#include "engine/text/StyleSheet.h"

#include <cctype>

#include "platform/UrlEncoding.h"

namespace engine {

namespace {

// Lowercases tag names, so "H1" and "h1" share an entry; a selector starting with '.' is a class
// and keeps its case.
std::string normalise(std::string_view selector) {
  std::string out(selector);
  if (out.empty() || out.front() != '.') {
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

void TextStyle::applyTo(TextFormat& format) const {
  if (size) format.size = *size;
  if (color) format.color = *color;
  if (leading) format.leading = *leading;
  if (family) format.family = *family;
  if (bold) format.bold = *bold;
  if (italic) format.italic = *italic;
  if (underline) format.underline = *underline;
  if (align) format.align = *align;
}

// Replaces a selector's whole entry rather than merging fields, and moves the revision even if the
// new style equals the old.
void StyleSheet::setStyle(std::string selector, TextStyle style) {
  styles_[normalise(selector)] = std::move(style);
  ++revision_;
}

const TextStyle* StyleSheet::find(std::string_view selector) const {
  auto it = styles_.find(normalise(selector));
  return it == styles_.end() ? nullptr : &it->second;
}

std::optional<std::uint32_t> StyleSheet::parseColor(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (!text.empty() && text.front() == '#') {
    text.remove_prefix(1);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
  }
  if (text.size() != 3 && text.size() != 6) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    const int v = platform::hexValue(c);
    if (v < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(v);
    // Short form doubles each digit: "f80" becomes 0xff8800.
    if (text.size() == 3) value = value * 16 + static_cast<std::uint32_t>(v);
  }
  return value;
}

}  // namespace engine
