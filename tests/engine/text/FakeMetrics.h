#pragma once

#include <string_view>

#include "engine/text/FontMetrics.h"

namespace engine::testing {

// A monospaced font of invented, exact metrics: every character (a code point, U+00A0
// included) is `size` pixels wide, 0.8 × size above the baseline and 0.2 × size below.
class FakeMetrics : public FontMetrics {
 public:
  int ascent(const TextFormat& f) override { return f.size * 8 / 10; }
  int descent(const TextFormat& f) override { return f.size * 2 / 10; }
  int measure(const TextFormat& f, std::string_view s) override { return f.size * codepoints(s); }
  std::size_t fit(const TextFormat& f, std::string_view s, int width) override {
    std::size_t bytes = 0;
    int used = 0;
    while (bytes < s.size()) {
      std::size_t next = bytes + 1;
      while (next < s.size() && (static_cast<unsigned char>(s[next]) & 0xC0) == 0x80) ++next;
      if (used + f.size > width) break;
      used += f.size;
      bytes = next;
    }
    return bytes;
  }

  static int codepoints(std::string_view s) {
    int n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
  }
};

}  // namespace engine::testing
