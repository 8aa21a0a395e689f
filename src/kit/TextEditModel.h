#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// The text of a one-line input and its caret, in UTF-8. The caret is a byte offset that
// always sits on a code-point boundary, so editing never splits a character. Input that
// is not valid UTF-8, or holds control characters, is refused whole and changes nothing.
class TextEditModel {
 public:
  const std::string& text() const { return text_; }
  std::size_t caret() const { return caret_; }
  std::size_t length() const { return codePoints(text_); }

  // Replaces the text and puts the caret at its end; false (nothing changed) for text
  // that is not valid one-line UTF-8 or is longer than maxChars.
  bool setText(std::string_view text);
  // Inserts at the caret and moves the caret past it; input beyond maxChars is cut at a
  // code-point boundary. False when the input is refused.
  bool insert(std::string_view utf8);
  // Removes the code point before (backspace) or after (deleteForward) the caret;
  // false when there is none.
  bool backspace();
  bool deleteForward();

  void moveLeft();
  void moveRight();
  void moveHome() { caret_ = 0; }
  void moveEnd() { caret_ = text_.size(); }
  // Puts the caret at a byte offset, moved back to the start of the character it falls in.
  void setCaret(std::size_t byteOffset);
  // Puts the caret before the code point with this index (clamped to the end).
  void setCaretIndex(std::size_t codePointIndex);
  std::size_t caretIndex() const { return codePoints(std::string_view(text_).substr(0, caret_)); }

  // 0: no limit. A smaller limit does not cut text already there.
  std::size_t maxChars = 0;

  static bool isValidUtf8(std::string_view s);
  static std::size_t codePoints(std::string_view s);

 private:
  static bool acceptable(std::string_view s);
  std::string text_;
  std::size_t caret_ = 0;
};

}  // namespace kit
