#pragma once

#include <cstddef>
#include <string_view>

#include "engine/text/TextFormat.h"

namespace engine {

// What laying out text needs to know of fonts. The real answer comes from the registered
// fonts; tests can give exact, invented metrics.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;

  // Pixels above and below the baseline (both positive) of the face `format` selects.
  virtual int ascent(const TextFormat& format) = 0;
  virtual int descent(const TextFormat& format) = 0;
  // Advance width in pixels of a UTF-8 string set in `format`: how far the pen moves, so
  // that a string set after it starts where it would in one run of both.
  virtual int measure(const TextFormat& format, std::string_view utf8) = 0;
  // Where the string's ink lies, from the pen's start: `left` is how far its first glyph
  // reaches back before the pen (0 or more), `right` where its last glyph's ink ends
  // (which may fall short of the advance or pass it).
  struct Ink {
    int left = 0;
    int right = 0;
  };
  virtual Ink ink(const TextFormat& format, std::string_view utf8) { return {0, measure(format, utf8)}; }
  // How many bytes of `utf8` (whole characters) fit in `width` pixels; 0 when not even the
  // first character does.
  virtual std::size_t fit(const TextFormat& format, std::string_view utf8, int width) = 0;
};

}  // namespace engine
