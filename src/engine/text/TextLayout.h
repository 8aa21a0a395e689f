#pragma once

#include <string>
#include <vector>

#include "engine/text/FontMetrics.h"
#include "engine/text/StyledText.h"
#include "engine/text/TextFormat.h"

namespace engine {

struct TextLayoutOptions {
  int width = 0;          // the box width; 0 means as wide as the longest line
  bool wordWrap = false;  // wrap at `width` (needs width > 0)
};

// One piece of a laid-out line, drawn at (x, line baseline) in its own format. The format
// is a copy, so later changes to a shared format do not reach a finished layout.
struct LaidOutRun {
  int x = 0;
  int width = 0;
  std::string text;
  TextFormat format;
};

struct LaidOutLine {
  int top = 0;     // pixels from the top of the box
  int ascent = 0;  // the baseline is at top + ascent
  int descent = 0;
  int width = 0;  // from the left edge to the end of the last visible glyph run
  std::vector<LaidOutRun> runs;
  int baseline() const { return top + ascent; }
};

// Breaks styled text into positioned lines: explicit breaks, word wrapping at spaces (a
// word wider than the box breaks between characters), U+00A0 as a space that never breaks,
// per-line leading and alignment. Pure arithmetic over font metrics.
class TextLayout {
 public:
  static TextLayout compute(const StyledText& text, FontMetrics& metrics, const TextLayoutOptions& options);

  // The extent of the text itself: the longest line and the distance from the top of the
  // first line to the bottom of the last.
  int measuredWidth() const { return measuredWidth_; }
  int measuredHeight() const { return measuredHeight_; }
  // The box the text sits in: the given width (when set) by the measured height.
  int boxWidth() const { return boxWidth_; }
  const std::vector<LaidOutLine>& lines() const { return lines_; }

 private:
  friend class TextLayoutBuilder;
  std::vector<LaidOutLine> lines_;
  int measuredWidth_ = 0;
  int measuredHeight_ = 0;
  int boxWidth_ = 0;
};

}  // namespace engine
