/*
 * Edits text that mixes one- to four-byte characters and checks the text, the caret and the
 * character limit after each step. The caret has two measures, a byte offset from caret() and a
 * code point count from caretIndex(), and the tests compare both so that no edit can split a
 * character.
 */
#include <gtest/gtest.h>

#include "kit/TextEditModel.h"

using kit::TextEditModel;

TEST(TextEditModel, EditsNonAsciiTextByCodePoint) {
  TextEditModel m;
  ASSERT_TRUE(m.insert("Zürich"));
  EXPECT_EQ(m.length(), 6u);
  EXPECT_EQ(m.caret(), 7u);  // ü is two bytes
  m.moveLeft();
  m.moveLeft();
  m.moveLeft();
  m.moveLeft();  // before "r"
  EXPECT_EQ(m.caretIndex(), 2u);
  ASSERT_TRUE(m.backspace());  // removes the whole ü
  EXPECT_EQ(m.text(), "Zrich");
  ASSERT_TRUE(m.insert("\xE2\x82\xAC"));  // the euro sign, three bytes
  EXPECT_EQ(m.text(), "Z€rich");
  ASSERT_TRUE(m.insert("😀"));  // four bytes
  EXPECT_EQ(m.text(), "Z€😀rich");
  EXPECT_EQ(m.caretIndex(), 3u);
  ASSERT_TRUE(m.deleteForward());
  EXPECT_EQ(m.text(), "Z€😀ich");
  m.moveHome();
  EXPECT_FALSE(m.backspace());
  m.moveEnd();
  EXPECT_FALSE(m.deleteForward());
  while (m.backspace()) {
  }
  EXPECT_EQ(m.text(), "");
}

TEST(TextEditModel, RefusesBrokenUtf8AndControlCharactersWhole) {
  TextEditModel m;
  ASSERT_TRUE(m.setText("ab"));
  for (const char* bad : {"\xC3", "\xC3(", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "x\ny",
                          "\x7F", "\xFF"}) {
    // Both ways in must refuse the whole string: "x\ny" may not leave its letters behind, and the
    // text and caret stay as they were.
    EXPECT_FALSE(m.insert(bad)) << bad;
    EXPECT_FALSE(m.setText(bad)) << bad;
  }
  EXPECT_EQ(m.text(), "ab");
  EXPECT_EQ(m.caret(), 2u);
}

TEST(TextEditModel, MaxCharsCutsInputAtACodePoint) {
  TextEditModel m;
  m.maxChars = 4;
  ASSERT_TRUE(m.insert("né"));
  // Two of the four places are taken, so only two of these four characters go in and the call
  // still succeeds.
  ASSERT_TRUE(m.insert("éééé"));
  EXPECT_EQ(m.text(), "nééé");
  EXPECT_EQ(m.length(), 4u);
  EXPECT_FALSE(m.insert("x"));
  // Unlike insert, setText refuses text over the limit and does not cut it.
  EXPECT_FALSE(m.setText("abcde"));
  m.setCaretIndex(1);
  EXPECT_EQ(m.caret(), 1u);
  m.setCaretIndex(99);
  EXPECT_EQ(m.caret(), m.text().size());
}
