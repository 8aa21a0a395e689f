#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/Fonts.h"
#include "engine/text/PageStyles.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"

namespace engine {
namespace {

using namespace engine::testing;

// Words with kerned pairs, overhanging letters and tight joins ("ft", "rt", "Te").
const char* const WORDS[] = {"often", "lifting", "after", "support", "Territory",
                             "take",  "jumpy",   "WAVE",  "fjord",   "Tavrel"};

// The application's faces: its light and regular formats, and the bold face of rich text's
// strong runs.
struct Face {
  const char* name;
  const char* family;
  bool bold;
  bool italic;
  const char* open;  // the markup that selects the face inside a regular paragraph
  const char* close;
};

const Face FACES[] = {
    {"light", "Roboto Light", false, false, "<font face=\"Roboto Light\">", "</font>"},
    {"regular", "Roboto", false, false, "<font color=\"#000000\">", "</font>"},
    {"bold", "Roboto", true, false, "<strong>", "</strong>"},
};

class Parity : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fonts = new FontRegistry;
    for (const char* file : {ROBOTO_LIGHT, ROBOTO_REGULAR, ROBOTO_BOLD}) registerOrFail(*fonts, file);
  }
  static void TearDownTestSuite() {
    delete fonts;
    fonts = nullptr;
  }
  static FontRegistry* fonts;
};
FontRegistry* Parity::fonts = nullptr;

int coverage(const Bitmap& b, int x, int y) {
  if (x < 0 || y < 0 || x >= b.width || y >= b.height) return 0;
  return b.colorAt(x, y).a;
}

// A word set on its own and the same word set as one run among others of a rich
// paragraph advance the pen alike and put the same pixels down, relative to the pen and
// the baseline: a run's edges change nothing of what it draws.
TEST_F(Parity, EveryWordInEveryFaceAdvancesAndDrawsAsPlainText) {
  for (const Face& face : FACES) {
    for (const char* word : WORDS) {
      SCOPED_TRACE(std::string(face.name) + " " + word);
      auto format = makeTextFormat(face.family, 26, 0x58585A);
      format->bold = face.bold;
      format->italic = face.italic;
      const TextLayout plain = TextLayout::compute(StyledText::plain(word, format), *fonts, {});
      ASSERT_EQ(plain.lines().size(), 1u);
      ASSERT_EQ(plain.lines()[0].runs.size(), 1u);
      const int advance = plain.lines()[0].runs[0].width;
      EXPECT_EQ(advance, fonts->measure(*format, word));

      const std::string html = std::string("<p>A. ") + face.open + word + face.close + " . " + face.open +
                               word + face.close + "</p>";
      const StyledText rich = RichText::parse(html, StyleSheet{}, *makeTextFormat("Roboto", 26, 0x58585A));
      const TextLayout laid = TextLayout::compute(rich, *fonts, {});
      ASSERT_EQ(laid.lines().size(), 1u);
      std::vector<const LaidOutRun*> runs;
      for (const LaidOutRun& run : laid.lines()[0].runs) {
        if (run.text == word) runs.push_back(&run);
      }
      ASSERT_EQ(runs.size(), 2u);

      const Bitmap plainBits = TextRenderer(*fonts).render(plain);
      const Bitmap richBits = TextRenderer(*fonts).render(laid);
      const int dy = laid.lines()[0].baseline() - plain.lines()[0].baseline();
      for (const LaidOutRun* run : runs) {
        EXPECT_EQ(run->width, advance);
        int differing = 0;
        int inked = 0;
        for (int y = 0; y < plainBits.height; ++y) {
          for (int x = 0; x < plainBits.width; ++x) {
            const int want = coverage(plainBits, x, y);
            inked += want > 0;
            differing += want != coverage(richBits, run->x + x, y + dy);
          }
        }
        EXPECT_GT(inked, 50);
        EXPECT_EQ(differing, 0);
      }
      // The last run ends the line: the line reaches exactly as far as the plain word's ink.
      EXPECT_EQ(laid.measuredWidth() - runs.back()->x, plain.measuredWidth());
    }
  }
}

// Letters that join in the type ("ft", "rt", "tt") join on the pixels: no blank column
// opens between them at the sizes the pages use.
TEST_F(Parity, JoinedLettersLeaveNoGap) {
  for (const Face& face : FACES) {
    for (int size : {18, 24, 26, 30, 40}) {
      for (const char* pair : {"ft", "ff"}) {
        SCOPED_TRACE(std::string(face.name) + " " + std::to_string(size) + " " + pair);
        auto format = makeTextFormat(face.family, size, 0x000000);
        format->bold = face.bold;
        format->italic = face.italic;
        const Bitmap b =
            TextRenderer(*fonts).render(TextLayout::compute(StyledText::plain(pair, format), *fonts, {}));
        int first = -1, last = -1, blank = 0;
        std::vector<bool> inked(static_cast<std::size_t>(b.width));
        for (int x = 0; x < b.width; ++x) {
          for (int y = 0; y < b.height; ++y)
            inked[static_cast<std::size_t>(x)] = inked[x] || coverage(b, x, y) > 0;
          if (inked[static_cast<std::size_t>(x)]) {
            if (first < 0) first = x;
            last = x;
          }
        }
        for (int x = first; x <= last; ++x) blank += !inked[static_cast<std::size_t>(x)];
        EXPECT_EQ(blank, 0);
      }
    }
  }
}

// Wrapped to a width, words stay whole and no line's ink passes it: each wrapped line set again on its own,
// unbounded, has its last inked column inside the width.
TEST_F(Parity, WrappedLinesKeepTheirInkInsideTheWidth) {
  const std::string page =
      "<p>Lifting often and lifting after a long day: take care, keep support close, stiff "
      "backs suffer off and on. <strong>Territory</strong> of the staff, chief of the f</p>";
  const StyledText rich = RichText::parse(page, pageStyles(), *makeTextFormat("Roboto", 26, 0x58585A));
  const auto wordsOf = [](const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + " ") {
      if (c != ' ') {
        word += c;
      } else if (!word.empty()) {
        words.push_back(word);
        word.clear();
      }
    }
    return words;
  };
  std::string source;
  for (const TextRun& run : rich.paragraphs[0].runs) source += run.text;
  for (int width = 120; width <= 420; width += 7) {
    SCOPED_TRACE(width);
    const TextLayout laid = TextLayout::compute(rich, *fonts, {width, true});
    // Every word fits the width, so lines break between words only.
    std::vector<std::string> laidWords;
    for (const LaidOutLine& line : laid.lines()) {
      std::string text;
      for (const LaidOutRun& run : line.runs) text += run.text;
      for (std::string& w : wordsOf(text)) laidWords.push_back(std::move(w));
    }
    EXPECT_EQ(laidWords, wordsOf(source));
    for (const LaidOutLine& line : laid.lines()) {
      StyledText alone;
      alone.paragraphs.emplace_back();
      for (const LaidOutRun& run : line.runs) {
        alone.paragraphs.back().runs.push_back(TextRun{run.text, std::make_shared<TextFormat>(run.format)});
      }
      const TextLayout unbounded = TextLayout::compute(alone, *fonts, {});
      const Bitmap b = TextRenderer(*fonts).render(unbounded);
      int lastInk = -1;
      for (int x = 0; x < b.width; ++x) {
        for (int y = 0; y < b.height; ++y) {
          if (coverage(b, x, y) > 0) lastInk = x;
        }
      }
      EXPECT_LT(lastInk + line.runs.front().x - unbounded.lines()[0].runs.front().x, width)
          << line.runs.back().text;
    }
  }
}

}  // namespace
}  // namespace engine
