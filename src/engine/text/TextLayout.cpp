#include "engine/text/TextLayout.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

// Byte length of the first character, read from its lead byte: 0xE2 >> 4 is 0xE, so 3. A stray
// continuation byte counts as 1 and a truncated sequence as what is left, so the result is at
// least 1. The text must not be empty.
std::size_t codepointLength(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s.front());
  std::size_t n = 1;
  if ((lead >> 5) == 0x6)
    n = 2;
  else if ((lead >> 4) == 0xE)
    n = 3;
  else if ((lead >> 3) == 0x1E)
    n = 4;
  return std::min(n, s.size());
}

enum class TokenKind { Word, Space, Break };

// Borrows both text and format, so it must not outlive the paragraph it was cut from.
struct Token {
  TokenKind kind;
  std::string_view text;
  const TextFormat* format;
};

// Words, breakable spaces and explicit breaks of one paragraph, in order. U+00A0 is not a
// space here, so it joins the words on both sides of it.
std::vector<Token> tokenise(const TextParagraph& paragraph, const TextFormat& fallback) {
  std::vector<Token> tokens;
  for (const TextRun& run : paragraph.runs) {
    const TextFormat* format = run.format ? run.format.get() : &fallback;
    std::string_view text = run.text;
    std::size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c == '\n') {
        tokens.push_back({TokenKind::Break, text.substr(i, 1), format});
        ++i;
      } else if (c == '\r') {
        // Dropped, so "\r\n" makes one break. A lone '\r' inside a word yields two Word tokens,
        // which paragraph() joins again.
        ++i;
      } else if (c == ' ' || c == '\t') {
        std::size_t j = i;
        while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
        tokens.push_back({TokenKind::Space, text.substr(i, j - i), format});
        i = j;
      } else {
        std::size_t j = i;
        while (j < text.size() && text[j] != '\n' && text[j] != '\r' && text[j] != ' ' && text[j] != '\t')
          ++j;
        tokens.push_back({TokenKind::Word, text.substr(i, j - i), format});
        i = j;
      }
    }
  }
  return tokens;
}

}  // namespace

class TextLayoutBuilder {
 public:
  TextLayoutBuilder(TextLayout& out, FontMetrics& metrics, const TextLayoutOptions& options)
      : out_(out), metrics_(metrics), options_(options) {
    // Zero stands for no wrapping, which the tests in word() rely on.
    limit_ = options.wordWrap && options.width > 0 ? options.width : 0;
  }

  void paragraph(const TextParagraph& p, const TextFormat& fallback) {
    const TextFormat& first = p.runs.empty() || !p.runs.front().format ? fallback : *p.runs.front().format;
    align_ = first.align;
    indent_ = std::max(0, p.indent);
    if (!out_.lines_.empty()) spaceBefore_ = std::max(0, p.spaceBefore);
    startLine(first);
    if (!p.bullet.empty()) {
      const int bulletWidth = metrics_.measure(first, p.bullet);
      const int gap = std::max(metrics_.measure(first, " "), first.size / 3);
      append(first, p.bullet, bulletWidth, std::max(0, indent_ - gap - bulletWidth));
      x_ = indent_;
      hasContent_ = false;
    }
    const std::vector<Token> tokens = tokenise(p, fallback);
    for (std::size_t i = 0; i < tokens.size();) {
      const Token& t = tokens[i];
      if (t.kind == TokenKind::Break) {
        touch(*t.format);
        finishLine(*t.format);
        startLine(*t.format);
        ++i;
      } else if (t.kind == TokenKind::Space) {
        pending_.push_back({t.text, t.format, metrics_.measure(*t.format, t.text)});
        ++i;
      } else {
        // A word may continue across runs of different formats.
        std::size_t end = i;
        int wordWidth = 0;
        int lastWidth = 0;
        while (end < tokens.size() && tokens[end].kind == TokenKind::Word) {
          lastWidth = metrics_.measure(*tokens[end].format, tokens[end].text);
          wordWidth += lastWidth;
          ++end;
        }
        // Where the word's ink ends, which decides whether it fits: a last glyph may
        // reach past its advance ("f") or stop short of it.
        const int reach =
            wordWidth - lastWidth + metrics_.ink(*tokens[end - 1].format, tokens[end - 1].text).right;
        word(tokens, i, end, reach);
        i = end;
      }
    }
    finishLine(lastFormat_ ? *lastFormat_ : first);
  }

  void finish() {
    int widest = 0;
    for (const LaidOutLine& line : out_.lines_) widest = std::max(widest, line.width);
    out_.measuredWidth_ = widest;
    out_.boxWidth_ = options_.width > 0 ? options_.width : widest;
    for (std::size_t i = 0; i < out_.lines_.size(); ++i) {
      LaidOutLine& line = out_.lines_[i];
      const int room = out_.boxWidth_ - line.width;
      int shift = 0;
      if (aligns_[i] == TextAlign::Right) shift = room;
      if (aligns_[i] == TextAlign::Center) shift = room / 2;
      // In a box of 100, a line of 60 moves by 40 to the right edge or by 20 to the centre. A line
      // wider than the box has negative room and stays at the left.
      if (shift > 0) {
        for (LaidOutRun& run : line.runs) run.x += shift;
      }
    }
    out_.measuredHeight_ = out_.lines_.empty() ? 0 : std::max(0, bottom_);
  }

 private:
  struct Pending {
    std::string_view text;
    const TextFormat* format;
    int width;
  };

  void startLine(const TextFormat& format) {
    lineOpen_ = true;
    line_ = LaidOutLine{};
    x_ = indent_;
    hasContent_ = false;
    touched_ = false;
    leading_ = 0;
    lastFormat_ = &format;
    pending_.clear();
    wordsOnLine_ = 0;
  }

  void touch(const TextFormat& format) {
    const int a = metrics_.ascent(format);
    const int d = metrics_.descent(format);
    // The first format's leading is taken as it is: a maximum against the initial 0 would lose a
    // negative one.
    if (!touched_) {
      line_.ascent = a;
      line_.descent = d;
      leading_ = format.leading;
      touched_ = true;
    } else {
      line_.ascent = std::max(line_.ascent, a);
      line_.descent = std::max(line_.descent, d);
      leading_ = std::max(leading_, format.leading);
    }
    lastFormat_ = &format;
  }

  void append(const TextFormat& format, std::string_view text, int width, int x) {
    touch(format);
    if (!line_.runs.empty()) {
      LaidOutRun& last = line_.runs.back();
      // Text that touches the last run and has an equal format joins it, so that a stretch in one
      // format is measured and kept as a single string.
      if (last.x + last.width == x && last.format == format) {
        last.text.append(text);
        last.width += width;
        x_ = x + width;
        hasContent_ = true;
        return;
      }
    }
    line_.runs.push_back(LaidOutRun{x, width, std::string(text), format});
    x_ = x + width;
    hasContent_ = true;
  }

  void flushPending() {
    for (const Pending& p : pending_) append(*p.format, p.text, p.width, x_);
    pending_.clear();
  }

  int pendingWidth() const {
    int w = 0;
    for (const Pending& p : pending_) w += p.width;
    return w;
  }

  void wrap() {
    const TextFormat& format = *lastFormat_;
    finishLine(format);
    startLine(format);
  }

  // Whether the word, after the pending spaces, ends inside the limit. Widths measured a
  // word at a time are each rounded and miss the kerning across spaces, so near the limit
  // the line's last run is measured whole with the spaces and the word, as it is drawn.
  bool fitsOnLine(const std::vector<Token>& tokens, std::size_t begin, std::size_t end, int reach) {
    const int approx = x_ + pendingWidth() + reach;
    const int slack = 2 + static_cast<int>(pending_.size() + (end - begin));
    if (approx + slack + wordsOnLine_ <= limit_) return true;
    if (approx - slack - wordsOnLine_ > limit_) return false;
    if (line_.runs.empty()) return approx <= limit_;
    const LaidOutRun& last = line_.runs.back();
    std::string joined = last.text;
    for (const Pending& p : pending_) {
      if (!(*p.format == last.format)) return approx <= limit_;
      joined.append(p.text);
    }
    for (std::size_t i = begin; i < end; ++i) {
      if (!(*tokens[i].format == last.format)) return approx <= limit_;
      joined.append(tokens[i].text);
    }
    return last.x + metrics_.ink(last.format, joined).right <= limit_;
  }

  void word(const std::vector<Token>& tokens, std::size_t begin, std::size_t end, int reach) {
    if (limit_ > 0 && hasContent_ && !fitsOnLine(tokens, begin, end, reach)) wrap();
    // After content that it fits beside, the word goes whole: the line was measured.
    const bool besideContent = hasContent_;
    if (limit_ > 0 && !hasContent_ && x_ + pendingWidth() + reach > limit_) pending_.clear();
    flushPending();
    if (limit_ <= 0 || besideContent || x_ + reach <= limit_) {
      ++wordsOnLine_;
      for (std::size_t i = begin; i < end; ++i) {
        append(*tokens[i].format, tokens[i].text, metrics_.measure(*tokens[i].format, tokens[i].text), x_);
      }
      return;
    }
    // Wider than the box: break between characters, as many on each line as fit.
    for (std::size_t i = begin; i < end; ++i) {
      const TextFormat& format = *tokens[i].format;
      std::string_view rest = tokens[i].text;
      while (!rest.empty()) {
        // No glyph is narrower than a pixel nor longer than four bytes, so a longer
        // prefix cannot fit; measuring only it keeps a huge unbroken word linear.
        const std::size_t probe =
            std::min(rest.size(), static_cast<std::size_t>(std::max(0, limit_ - x_)) * 4 + 8);
        std::size_t n = metrics_.fit(format, rest.substr(0, probe), limit_ - x_);
        if (n == 0) {
          if (hasContent_) {
            wrap();
            continue;
          }
          n = codepointLength(rest);
        }
        const std::string_view piece = rest.substr(0, n);
        append(format, piece, metrics_.measure(format, piece), x_);
        rest.remove_prefix(n);
        if (!rest.empty()) wrap();
      }
    }
  }

  void finishLine(const TextFormat& format) {
    if (!lineOpen_) return;
    lineOpen_ = false;
    if (!touched_) touch(format);
    pending_.clear();
    // Runs were measured a word at a time; the text of a whole run, kerned across its
    // spaces, can be a pixel or two narrower or wider. Measure each run once more so that
    // positions and alignment match what is drawn.
    int width = 0;
    int shift = 0;
    for (LaidOutRun& run : line_.runs) {
      run.x += shift;
      const int measured = metrics_.measure(run.format, run.text);
      shift += measured - run.width;
      run.width = measured;
      if (!run.text.empty()) width = std::max(width, run.x + metrics_.ink(run.format, run.text).right);
    }
    line_.runs.erase(std::remove_if(line_.runs.begin(), line_.runs.end(),
                                    [](const LaidOutRun& r) { return r.text.empty(); }),
                     line_.runs.end());
    line_.width = width;
    if (!out_.lines_.empty()) y_ = std::max(y_ + prevLeading_, prevTop_);
    y_ += spaceBefore_;
    spaceBefore_ = 0;
    line_.top = y_;
    prevTop_ = y_;
    y_ += line_.ascent + line_.descent;
    bottom_ = y_;
    prevLeading_ = leading_;
    aligns_.push_back(align_);
    out_.lines_.push_back(std::move(line_));
  }

  TextLayout& out_;
  FontMetrics& metrics_;
  TextLayoutOptions options_;
  int limit_ = 0;
  LaidOutLine line_;
  bool lineOpen_ = false;
  bool hasContent_ = false;
  bool touched_ = false;
  int x_ = 0;
  int y_ = 0;
  int bottom_ = 0;
  int prevTop_ = 0;
  int prevLeading_ = 0;
  int leading_ = 0;
  int indent_ = 0;
  int spaceBefore_ = 0;
  int wordsOnLine_ = 0;  // each adds up to a pixel of rounding to the widths summed
  TextAlign align_ = TextAlign::Left;
  const TextFormat* lastFormat_ = nullptr;
  std::vector<Pending> pending_;
  // One entry for each line in out_, at the same index, since alignment is applied after all
  // paragraphs are in.
  std::vector<TextAlign> aligns_;
};

TextLayout TextLayout::compute(const StyledText& text, FontMetrics& metrics,
                               const TextLayoutOptions& options) {
  TextLayout layout;
  bool anyText = false;
  for (const TextParagraph& p : text.paragraphs) {
    if (!p.bullet.empty()) anyText = true;
    for (const TextRun& r : p.runs) anyText = anyText || !r.text.empty();
  }
  // Input with neither characters nor a bullet gets no lines and no height. Once there is some
  // text, empty paragraphs do take up a blank line, and a lone '\n' counts as text.
  if (anyText) {
    static const TextFormat fallback;
    TextLayoutBuilder builder(layout, metrics, options);
    for (const TextParagraph& p : text.paragraphs) builder.paragraph(p, fallback);
    builder.finish();
  } else {
    layout.boxWidth_ = std::max(0, options.width);
  }
  return layout;
}

}  // namespace engine
