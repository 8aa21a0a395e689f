#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/TextFormat.h"

namespace engine {

// What one style-sheet entry changes; unset fields leave the format as it was.
struct TextStyle {
  std::optional<int> size = std::nullopt;
  std::optional<std::uint32_t> color = std::nullopt;
  std::optional<int> leading = std::nullopt;
  std::optional<std::string> family = std::nullopt;
  std::optional<bool> bold = std::nullopt;
  std::optional<bool> italic = std::nullopt;
  std::optional<bool> underline = std::nullopt;
  std::optional<TextAlign> align = std::nullopt;

  void applyTo(TextFormat& format) const;
};

// Styles for rich text by selector: a tag name ("h1", "p", "br") or a class (".emphasized").
class StyleSheet {
 public:
  void setStyle(std::string selector, TextStyle style);
  // The entry for a selector, or null. Tag names match case-insensitively.
  const TextStyle* find(std::string_view selector) const;
  bool empty() const { return styles_.empty(); }
  // Moves with every change, so holders of text parsed with the sheet know to redo it.
  std::uint64_t revision() const { return revision_; }

  // "#472f91", "#fff", "0x472F91" or "472f91"; none for anything else.
  static std::optional<std::uint32_t> parseColor(std::string_view text);

 private:
  std::map<std::string, TextStyle, std::less<>> styles_;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
