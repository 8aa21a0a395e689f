#pragma once

#include <string_view>

#include "engine/text/StyleSheet.h"
#include "engine/text/StyledText.h"
#include "engine/text/TextFormat.h"

namespace engine {

// Turns the small HTML subset of the application's pages into styled paragraphs:
// p, br, h1, h3, h4, ul, li (bulleted), span class, font (color, size, face), u, b/strong,
// i/em, and named and numeric character references. The markup is data, never executed:
// unknown tags are dropped with their text kept, and broken markup (unclosed tags, a stray
// '<', a bad reference) comes out as text. Formats: the base, then for each enclosing
// element from the outside in, its tag's style, its own meaning (bold, a font colour...)
// and its classes' styles.
//
// Newlines in the text are line breaks; other runs of white space collapse to one space,
// and white space that only separates tags across lines is source layout and is dropped.
class RichText {
 public:
  static StyledText parse(std::string_view html, const StyleSheet& styles, const TextFormat& base);
};

}  // namespace engine
