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
  // Advance width in pixels of a UTF-8 string set in `format`.
  virtual int measure(const TextFormat& format, std::string_view utf8) = 0;
  // How many bytes of `utf8` (whole characters) fit in `width` pixels; 0 when not even the
  // first character does.
  virtual std::size_t fit(const TextFormat& format, std::string_view utf8, int width) = 0;
};

}  // namespace engine
