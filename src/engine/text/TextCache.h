#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/StyledText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"

namespace engine {

// Keeps the last layout of one piece of text, and redoes it only when the text, the values
// of one of its formats (formats are shared and may change under it) or the layout options
// differ from last time. It keeps no pixels: a band is drawn when asked for and handed over.
class TextCache {
 public:
  explicit TextCache(FontRegistry& fonts) : fonts_(fonts), renderer_(fonts) {}

  const TextLayout& layout(const StyledText& text, const TextLayoutOptions& options);
  // Counts the layouts made: a picture drawn at one revision is out of date at another.
  std::uint64_t revision() const { return revision_; }

  // The text's bands, top to bottom (TextRenderer): one for any text up to BAND_ROWS high,
  // none for no text.
  int bandCount(const StyledText& text, const TextLayoutOptions& options);
  Bitmap renderBand(const StyledText& text, const TextLayoutOptions& options, int band);

  FontRegistry& fonts() const { return fonts_; }

 private:
  struct Snapshot {
    struct Run {
      std::string text;
      std::optional<TextFormat> format;
      bool operator==(const Run&) const = default;
    };
    struct Paragraph {
      std::vector<Run> runs;
      int indent = 0;
      std::string bullet;
      int spaceBefore = 0;
      bool operator==(const Paragraph&) const = default;
    };
    std::vector<Paragraph> paragraphs;
    int width = 0;
    bool wordWrap = false;
    bool operator==(const Snapshot&) const = default;
  };

  static bool matches(const Snapshot& snapshot, const StyledText& text, const TextLayoutOptions& options);
  static Snapshot take(const StyledText& text, const TextLayoutOptions& options);

  FontRegistry& fonts_;
  TextRenderer renderer_;
  std::optional<Snapshot> laidOut_;
  TextLayout layout_;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
