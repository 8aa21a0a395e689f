/*
 * Walks the input one UTF-8 character at a time: decode gives the code point and its length, then
 * keepsAsIs lets it through or appendUnit writes it in hex. A byte that decode rejects is escaped
 * alone, so the walk moves forward on any input and there is no error result.
 */
#include "app/LegacyEscape.h"

#include <cstdint>
#include <cstring>

namespace vlback {

namespace {

constexpr char HEX[] = "0123456789ABCDEF";

bool keepsAsIs(char32_t c) {
  if (c >= 'a' && c <= 'z') return true;
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= '0' && c <= '9') return true;
  // strchr also finds the zero that ends its list, so without the test for 0 a NUL character would
  // be kept unescaped.
  return c != 0 && c < 128 && std::strchr("@*_+-./", static_cast<char>(c)) != nullptr;
}

void appendUnit(std::string& out, char32_t unit) {
  if (unit <= 0xFF) {
    out += '%';
    out += HEX[(unit >> 4) & 0xF];
    out += HEX[unit & 0xF];
    return;
  }
  out += "%u";
  for (int shift = 12; shift >= 0; shift -= 4) out += HEX[(unit >> shift) & 0xF];
}

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when malformed.
std::size_t decode(std::string_view text, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  std::size_t len = 0;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (i + len > text.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Indexed by length, the smallest code point that needs that many bytes. The bytes C0 AF decode
  // to 0x2F, below 0x80, so this overlong form is refused.
  const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

std::string LegacyEscape::escape(std::string_view utf8) {
  std::string out;
  // Three characters per input byte is the upper limit: a four-byte character becomes twelve, as
  // two %uXXXX units.
  out.reserve(utf8.size() * 3);
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const std::size_t len = decode(utf8, i, cp);
    if (len == 0) {
      appendUnit(out, static_cast<unsigned char>(utf8[i]));
      // Only one byte is skipped, so a valid character right after a broken one is still decoded.
      ++i;
      continue;
    }
    i += len;
    if (keepsAsIs(cp)) {
      out += static_cast<char>(cp);
    } else if (cp > 0xFFFF) {
      // Splits the character into a surrogate pair: U+1F600 gives v = 0xF600, written as
      // %uD83D%uDE00.
      const char32_t v = cp - 0x10000;
      appendUnit(out, 0xD800 + (v >> 10));
      appendUnit(out, 0xDC00 + (v & 0x3FF));
    } else {
      appendUnit(out, cp);
    }
  }
  return out;
}

}  // namespace vlback
