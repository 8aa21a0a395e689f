// Rich text from anywhere (embedded pages today, downloaded announcements tomorrow) must
// never crash, hang or read out of bounds: parse it with the application's style sheet
// and lay it out, wrapped at a width taken from the input.
#include "engine/text/RichText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "../tests/engine/text/PageStyles.h"
#include "engine/text/FontMetrics.h"
#include "engine/text/StyleSheet.h"
#include "engine/text/TextLayout.h"

namespace {

// Proportional enough to wrap in interesting places, with no font files needed.
class Metrics : public engine::FontMetrics {
 public:
  int ascent(const engine::TextFormat& f) override { return f.size; }
  int descent(const engine::TextFormat& f) override { return f.size / 4; }
  int measure(const engine::TextFormat& f, std::string_view s) override {
    int w = 0;
    for (unsigned char c : s) w += (c & 0xC0) == 0x80 ? 0 : f.size / 2 + c % 5;
    return w;
  }
  std::size_t fit(const engine::TextFormat& f, std::string_view s, int width) override {
    std::size_t bytes = 0;
    int used = 0;
    while (bytes < s.size()) {
      std::size_t next = bytes + 1;
      while (next < s.size() && (static_cast<unsigned char>(s[next]) & 0xC0) == 0x80) ++next;
      used += measure(f, s.substr(bytes, next - bytes));
      if (used > width) break;
      bytes = next;
    }
    return bytes;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::StyleSheet sheet = engine::testing::pageStyles();
  static Metrics metrics;
  if (size == 0) return 0;
  engine::TextFormat base;
  base.family = "Roman";
  base.size = 26;
  base.color = 0x58585A;
  const int width = data[0] * 4;  // 0 (no wrapping) up to 1020 pixels
  const std::string_view html(reinterpret_cast<const char*>(data + 1), size - 1);
  const engine::StyledText text = engine::RichText::parse(html, sheet, base);
  const engine::TextLayout layout = engine::TextLayout::compute(text, metrics, {width, width > 0});
  if (layout.measuredHeight() < 0 || layout.measuredWidth() < 0) std::abort();
  return 0;
}
