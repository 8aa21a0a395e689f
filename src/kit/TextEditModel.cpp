/*
 * Edits a UTF-8 string around a caret kept as a byte offset. New text is checked by acceptable()
 * before it is stored, and caret moves and deletions step over continuation bytes, so the caret
 * never rests inside a character. Lengths and limits count code points, while caret_ counts bytes.
 */
#include "kit/TextEditModel.h"

#include <algorithm>

namespace kit {

namespace {

bool isContinuation(unsigned char c) {
  // Continuation bytes have the form 10xxxxxx, 0x80 to 0xBF.
  return (c & 0xC0) == 0x80;
}

}  // namespace

bool TextEditModel::isValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= n; ++k) {
      // The text ends in the middle of a sequence.
      if (i + k >= s.size()) return false;
      const auto d = static_cast<unsigned char>(s[i + k]);
      if (!isContinuation(d)) return false;
      // Each byte adds six bits: C3 A9 starts with 3 and becomes 0xE9.
      cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t MIN_FOR_LENGTH[] = {0, 0x80, 0x800, 0x10000};
    // C0 80, for example, decodes to 0, below the two-byte minimum of 0x80.
    if (cp < MIN_FOR_LENGTH[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

std::size_t TextEditModel::codePoints(std::string_view s) {
  std::size_t n = 0;
  for (char c : s)
    if (!isContinuation(static_cast<unsigned char>(c))) ++n;
  return n;
}

bool TextEditModel::acceptable(std::string_view s) {
  if (!isValidUtf8(s)) return false;
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    // Tabs and line breaks are refused too, which keeps the text to a single line.
    if (u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

bool TextEditModel::setText(std::string_view text) {
  // Text that is too long is refused whole and the old text stays, while insert() cuts to fit. A
  // maxChars of 0 means no limit.
  if (!acceptable(text) || (maxChars > 0 && codePoints(text) > maxChars)) return false;
  text_ = text;
  caret_ = text_.size();
  return true;
}

bool TextEditModel::insert(std::string_view utf8) {
  if (!acceptable(utf8)) return false;
  std::string_view piece = utf8;
  if (maxChars > 0) {
    const std::size_t have = length();
    // The comparison keeps the unsigned subtraction from wrapping. With a limit of 5 and 3
    // present, room is 2, so inserting "añb" keeps "añ", three bytes.
    const std::size_t room = have >= maxChars ? 0 : maxChars - have;
    std::size_t bytes = 0, taken = 0;
    while (bytes < piece.size() && taken < room) {
      ++bytes;
      while (bytes < piece.size() && isContinuation(static_cast<unsigned char>(piece[bytes]))) ++bytes;
      ++taken;
    }
    piece = piece.substr(0, bytes);
  }
  // Nothing fitted, which is a failure unless there was nothing to insert.
  if (piece.empty()) return utf8.empty();
  text_.insert(caret_, piece);
  caret_ += piece.size();
  return true;
}

bool TextEditModel::backspace() {
  if (caret_ == 0) return false;
  // Walks back to the character's first byte, so all its bytes go together.
  std::size_t start = caret_ - 1;
  while (start > 0 && isContinuation(static_cast<unsigned char>(text_[start]))) --start;
  text_.erase(start, caret_ - start);
  caret_ = start;
  return true;
}

bool TextEditModel::deleteForward() {
  if (caret_ >= text_.size()) return false;
  std::size_t end = caret_ + 1;
  while (end < text_.size() && isContinuation(static_cast<unsigned char>(text_[end]))) ++end;
  text_.erase(caret_, end - caret_);
  return true;
}

void TextEditModel::moveLeft() {
  if (caret_ == 0) return;
  --caret_;
  while (caret_ > 0 && isContinuation(static_cast<unsigned char>(text_[caret_]))) --caret_;
}

void TextEditModel::moveRight() {
  if (caret_ >= text_.size()) return;
  ++caret_;
  while (caret_ < text_.size() && isContinuation(static_cast<unsigned char>(text_[caret_]))) ++caret_;
}

void TextEditModel::setCaret(std::size_t byteOffset) {
  // An offset past the end becomes the end, which is already a boundary; one inside a character
  // moves back to its start.
  caret_ = std::min(byteOffset, text_.size());
  while (caret_ > 0 && caret_ < text_.size() && isContinuation(static_cast<unsigned char>(text_[caret_])))
    --caret_;
}

void TextEditModel::setCaretIndex(std::size_t codePointIndex) {
  caret_ = 0;
  // Stops at the end of the text when the index is too large.
  for (std::size_t i = 0; i < codePointIndex && caret_ < text_.size(); ++i) moveRight();
}

}  // namespace kit
