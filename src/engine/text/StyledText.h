#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/text/TextFormat.h"

namespace engine {

// A stretch of UTF-8 text in one format. '\n' inside it is an explicit line break.
struct TextRun {
  std::string text;
  std::shared_ptr<const TextFormat> format;
};

// A block of runs laid out together: its lines wrap to the same indent, and a bullet,
// when given, hangs to the left of the first line.
struct TextParagraph {
  std::vector<TextRun> runs;
  int indent = 0;       // pixels from the left edge of every line
  std::string bullet;   // e.g. "\u2022"; drawn in the first run's format
  int spaceBefore = 0;  // pixels above the first line, unless the paragraph opens the text
};

// What a text layout takes: plain text is one paragraph of one run; rich text is the
// parser's paragraphs.
struct StyledText {
  std::vector<TextParagraph> paragraphs;

  static StyledText plain(std::string text, std::shared_ptr<const TextFormat> format) {
    StyledText out;
    out.paragraphs.emplace_back();
    out.paragraphs.back().runs.push_back(TextRun{std::move(text), std::move(format)});
    return out;
  }
};

}  // namespace engine
