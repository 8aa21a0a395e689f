/*
 * Gathers the app's embedded texts as pairs of label and text, extracts the telephone numbers and
 * requires each to have eleven digits and a listed prefix. The first test pins down what the
 * number finder recognises, because a number it missed would pass unnoticed in the tests that walk
 * the texts. The label serves only to say in a failure message where a number was found.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/embeds/ExerciseCatalogue.h"
#include "app/embeds/GlossaryTerms.h"
#include "app/embeds/Pages.h"
#include "app/embeds/Tips.h"
#include "content/ContentText.h"

namespace {

// The ranges the UK regulator keeps for drama: a number in them reaches no real line.
bool isDramaNumber(const std::string& digits) {
  // Each prefix has eight digits, which leaves three free ones: "02079460" covers 02079460000 to
  // 02079460999.
  static const char* const prefixes[] = {"02079460", "01134960", "01144960", "01154960", "01164960",
                                         "01174960", "01184960", "01214960", "01314960", "01414960",
                                         "01514960", "01614960", "01632960", "07700900", "08081570",
                                         "09098790", "03069990"};
  // Without the length check a longer number with a listed prefix would pass, such as the twelve
  // digits 080815700012.
  if (digits.size() != 11) return false;
  for (const char* prefix : prefixes) {
    if (digits.starts_with(prefix)) return true;
  }
  return false;
}

// Pages are listed by hand, so a new page is checked only once it is added here; tips, glossary
// entries and exercises are taken whole from their lists.
std::vector<std::pair<std::string, std::string>> everyText() {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const std::string& tip : vlback::Tips::texts()) texts.emplace_back("tip", tip);
  for (const auto& e : vlback::GlossaryTerms::entries()) texts.emplace_back(e.name, e.description);
  for (const auto& e : vlback::ExerciseCatalogue::records()) texts.emplace_back(e.animID, e.copy);
  for (const char* situation : {"home", "office", "driving", "cycling", "pregnant"})
    texts.emplace_back(situation, std::string(vlback::Pages::advice(situation)));
  texts.emplace_back("terms", std::string(vlback::Pages::terms()));
  texts.emplace_back("velmora", std::string(vlback::Pages::aboutVelmora()));
  texts.emplace_back("quillmere", std::string(vlback::Pages::aboutQuillmere()));
  texts.emplace_back("kestwell", std::string(vlback::Pages::aboutKestwell()));
  return texts;
}

}  // namespace

TEST(FictionalDetails, FindsTelephoneNumbersInTheirUsualForms) {
  using contenttest::phoneNumbersIn;
  EXPECT_EQ(phoneNumbersIn("call 020 7946 0123 now"), std::vector<std::string>{"02079460123"});
  EXPECT_EQ(phoneNumbersIn("on 03069 990 417."), std::vector<std::string>{"03069990417"});
  EXPECT_EQ(phoneNumbersIn("07700900123, or 0808 157 0001"),
            (std::vector<std::string>{"07700900123", "08081570001"}));
  EXPECT_EQ(phoneNumbersIn("ring 0808\u00A0157\u00A00318 or 020&nbsp;7946&nbsp;0582"),
            (std::vector<std::string>{"08081570318", "02079460582"}));
  // 06946157 starts with 0 but has only eight digits; 1968 and 999 do not start with 0.
  EXPECT_TRUE(phoneNumbersIn("company number 06946157, founded 1968, call 999").empty());
  // Eleven digits, but 02079461 is not a listed prefix.
  EXPECT_FALSE(isDramaNumber("02079461234"));
  EXPECT_FALSE(isDramaNumber("080815700012"));
}

TEST(FictionalDetails, EveryTelephoneNumberIsInADramaRange) {
  int found = 0;
  for (const auto& [where, text] : everyText()) {
    for (const std::string& number : contenttest::phoneNumbersIn(text)) {
      ++found;
      EXPECT_TRUE(isDramaNumber(number)) << number << " in " << where;
    }
  }
  // The exact count also fails when a number is written in a form the finder does not recognise,
  // which the loop alone would not notice.
  EXPECT_EQ(found, 4) << "the maker's two lines, the partner's and the charity's helpline";
}

// A number is read whole: its groups are joined by no-break spaces, so a line never
// breaks inside it.
TEST(FictionalDetails, TelephoneNumbersStayOnOneLine) {
  for (const auto& [where, text] : everyText()) {
    for (const std::string& written : contenttest::phoneNumbersWritten(text)) {
      // Only the plain space is refused; a number written without separators passes too.
      EXPECT_EQ(written.find(' '), std::string::npos) << written << " in " << where;
    }
  }
}
