/*
 * Lays text out again only when its content or options differ from a stored copy of the last
 * input. Both band calls go through the layout call first, so they work on a current layout
 * without the caller preparing one. Each new layout moves the revision, from 1 for the first.
 */
#include "engine/text/TextCache.h"

namespace engine {

// Compares formats by value, not by pointer, so a shared format edited in place counts as a
// change. The size checks come first because the loops index both sides together.
bool TextCache::matches(const Snapshot& s, const StyledText& text, const TextLayoutOptions& options) {
  if (s.width != options.width || s.wordWrap != options.wordWrap) return false;
  if (s.paragraphs.size() != text.paragraphs.size()) return false;
  for (std::size_t p = 0; p < text.paragraphs.size(); ++p) {
    const TextParagraph& now = text.paragraphs[p];
    const Snapshot::Paragraph& then = s.paragraphs[p];
    if (then.indent != now.indent || then.bullet != now.bullet || then.spaceBefore != now.spaceBefore ||
        then.runs.size() != now.runs.size()) {
      return false;
    }
    for (std::size_t r = 0; r < now.runs.size(); ++r) {
      const TextRun& run = now.runs[r];
      const Snapshot::Run& old = then.runs[r];
      // Once both sides agree on having a format, the next line can dereference the old one.
      if (old.text != run.text || old.format.has_value() != static_cast<bool>(run.format)) return false;
      if (run.format && !(*old.format == *run.format)) return false;
    }
  }
  return true;
}

// Copies the format values out of their shared pointers; keeping the pointers would make later
// edits invisible to the comparison.
TextCache::Snapshot TextCache::take(const StyledText& text, const TextLayoutOptions& options) {
  Snapshot s;
  s.width = options.width;
  s.wordWrap = options.wordWrap;
  for (const TextParagraph& p : text.paragraphs) {
    Snapshot::Paragraph out;
    out.indent = p.indent;
    out.bullet = p.bullet;
    out.spaceBefore = p.spaceBefore;
    for (const TextRun& r : p.runs) {
      out.runs.push_back(
          Snapshot::Run{r.text, r.format ? std::optional<TextFormat>(*r.format) : std::nullopt});
    }
    s.paragraphs.push_back(std::move(out));
  }
  return s;
}

// The reference is to the member, so a later call with different input changes what it shows.
const TextLayout& TextCache::layout(const StyledText& text, const TextLayoutOptions& options) {
  if (!laidOut_ || !matches(*laidOut_, text, options)) {
    layout_ = TextLayout::compute(text, fonts_, options);
    laidOut_ = take(text, options);
    ++revision_;
  }
  return layout_;
}

int TextCache::bandCount(const StyledText& text, const TextLayoutOptions& options) {
  return TextRenderer::bandCount(layout(text, options));
}

Bitmap TextCache::renderBand(const StyledText& text, const TextLayoutOptions& options, int band) {
  return renderer_.render(layout(text, options), band);
}

}  // namespace engine
