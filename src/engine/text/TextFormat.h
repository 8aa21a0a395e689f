#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

enum class TextAlign { Left, Center, Right };

// How a piece of text looks. Formats are shared by pointer: the theme hands one format to
// many labels, and a change made to it later applies to every label that renders after.
struct TextFormat {
  std::string family;
  int size = 12;                   // pixels (em size)
  std::uint32_t color = 0x000000;  // 0xRRGGBB
  int leading = 0;                 // extra pixels between lines; may be negative
  bool underline = false;
  bool bold = false;
  bool italic = false;
  TextAlign align = TextAlign::Left;

  bool operator==(const TextFormat&) const = default;
};

using TextFormatPtr = std::shared_ptr<TextFormat>;

inline TextFormatPtr makeTextFormat(std::string family, int size, std::uint32_t color, int leading = 0) {
  auto format = std::make_shared<TextFormat>();
  format->family = std::move(family);
  format->size = size;
  format->color = color;
  format->leading = leading;
  return format;
}

}  // namespace engine
