/*
 * Replaces character references with their UTF-8 text. decode() copies its input and asks
 * decodeAt() at each '&': on success it appends the text and skips the bytes consumed, otherwise
 * the '&' is copied like any other character. Decoded text is not scanned again, so "&amp;lt;"
 * ends as "&lt;".
 */
#include "engine/text/HtmlEntities.h"

#include <array>
#include <cstdint>
#include <utility>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, std::uint32_t>, 30> NAMED = {{
    {"amp", '&'},      {"lt", '<'},        {"gt", '>'},       {"quot", '"'},      {"apos", '\''},
    {"nbsp", 0x00A0},  {"lsquo", 0x2018},  {"rsquo", 0x2019}, {"ldquo", 0x201C},  {"rdquo", 0x201D},
    {"sbquo", 0x201A}, {"bdquo", 0x201E},  {"ndash", 0x2013}, {"mdash", 0x2014},  {"hellip", 0x2026},
    {"pound", 0x00A3}, {"euro", 0x20AC},   {"copy", 0x00A9},  {"reg", 0x00AE},    {"trade", 0x2122},
    {"bull", 0x2022},  {"middot", 0x00B7}, {"deg", 0x00B0},   {"times", 0x00D7},  {"laquo", 0x00AB},
    {"raquo", 0x00BB}, {"eacute", 0x00E9}, {"shy", 0x00AD},   {"frac12", 0x00BD}, {"sect", 0x00A7},
}};

// Longest reference accepted ("&#x10FFFF;" and the longest name fit).
constexpr std::size_t MAX_REFERENCE = 12;

bool isAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::optional<HtmlEntities::Decoded> HtmlEntities::decodeAt(std::string_view input) {
  if (input.size() < 3 || input[0] != '&') return std::nullopt;
  // Looking at 12 bytes at most keeps a text full of bare '&' from being searched to its end each
  // time.
  const std::size_t semicolon = input.substr(0, MAX_REFERENCE).find(';');
  // A semicolon at index 1 would mean an empty body, and body[0] is read below.
  if (semicolon == std::string_view::npos || semicolon < 2) return std::nullopt;
  const std::string_view body = input.substr(1, semicolon - 1);
  std::string out;
  if (body[0] == '#') {
    std::string_view digits = body.substr(1);
    int base = 10;
    if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
      base = 16;
      digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;
    // Digits are added from the left: "x41" gives 4 * 16 + 1 = 65. Even after the cap, 0x110000 *
    // 16 + 15 fits in 32 bits.
    std::uint32_t value = 0;
    for (char c : digits) {
      int v = -1;
      if (c >= '0' && c <= '9')
        v = c - '0';
      else if (base == 16 && c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
      else if (base == 16 && c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
      if (v < 0) return std::nullopt;
      value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(v);
      if (value > 0x10FFFF) value = 0x110000;  // stays out of range without overflowing
    }
    // NUL and the other C0 controls but tab and newline would only confuse a layout.
    if (value == 0 || (value < 0x20 && value != '\t' && value != '\n')) value = 0xFFFD;
    appendUtf8(out, value);
    return Decoded{std::move(out), semicolon + 1};
  }
  for (char c : body) {
    if (!isAlnum(c)) return std::nullopt;
  }
  // Names must match in exact case, so "&AMP;" is not found and stays as written.
  for (const auto& [name, cp] : NAMED) {
    if (name == body) {
      appendUtf8(out, cp);
      return Decoded{std::move(out), semicolon + 1};
    }
  }
  return std::nullopt;
}

std::string HtmlEntities::decode(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  std::size_t i = 0;
  while (i < input.size()) {
    if (input[i] == '&') {
      if (auto decoded = decodeAt(input.substr(i))) {
        out += decoded->text;
        i += decoded->consumed;
        continue;
      }
    }
    out.push_back(input[i]);
    ++i;
  }
  return out;
}

}  // namespace engine
