/*
 * Works in two passes: the first turns tags and line breaks into spaces and decodes references,
 * the second squeezes runs of blanks and trims the ends.
 */
#include "kit/AccessibleText.h"

#include "engine/text/HtmlEntities.h"

namespace kit {

std::string accessibleTextOf(std::string_view source, bool html) {
  std::string text;
  bool inTag = false;
  for (const char c : source) {
    if (html && c == '<') {
      // A tag (a line break among them) separates words.
      inTag = true;
      text += ' ';
    } else if (inTag) {
      inTag = c != '>';
    } else {
      text += c == '\n' ? ' ' : c;
    }
  }
  // Decoding waits until the tags are gone, so a decoded "&lt;" stays a character instead of
  // opening a tag.
  if (html) text = engine::HtmlEntities::decode(text);
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\t' || c == '\r';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace kit
