// What a hostile or broken web service can send is held to bounds where it is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/utils/BackendReplies.h"

using nlohmann::json;
using vlback::BackendReplies;

namespace {

// Adds seven bytes at a time, so the result can exceed the request by up to six: 1'000'000 gives
// 1'000'006. It ends with a blank unless nothing was asked for.
std::string words(std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += "lumbar ";
  return text;
}

}  // namespace

TEST(BackendRepliesLimits, LongTextsAreCutAfterAWholeWordAndTooLongAddressesDropped) {
  const json reply = {{"uid", 9},
                      {"title", words(1'000'000)},
                      {"text", words(1'000'000)},
                      {"action_label", std::string(1'000'000, 'x')},
                      {"action_url", "https://example.org/" + std::string(1'000'000, 'a')}};
  const auto vo = BackendReplies::parseAnnouncement(reply.dump());
  ASSERT_TRUE(vo.ok()) << vo.error();
  EXPECT_LE(vo.value().title->size(), BackendReplies::MAX_SHORT_TEXT);
  // The ellipsis directly follows the word, so the blank before the cut has to go as well. The
  // limits include the ellipsis.
  EXPECT_TRUE(vo.value().title->ends_with("lumbar\u2026")) << *vo.value().title;
  EXPECT_LE(vo.value().text->size(), BackendReplies::MAX_LONG_TEXT);
  EXPECT_TRUE(vo.value().text->ends_with("lumbar\u2026"));
  EXPECT_LE(vo.value().action_label->size(), BackendReplies::MAX_SHORT_TEXT);
  EXPECT_TRUE(vo.value().action_label->ends_with("x\u2026")) << "no blank: cut between characters";
  // An address is dropped whole instead of being shortened like the texts.
  EXPECT_FALSE(vo.value().action_url) << "a cut address would lead somewhere else";

  // Short lines are bounded by their number too.
  EXPECT_EQ(BackendReplies::limitedText("a\nb\nc", 100, 2), "a\nb\u2026");
  // Three lines within a limit of three come back unchanged, without an ellipsis.
  EXPECT_EQ(BackendReplies::limitedText("a\nb\nc", 100, 3), "a\nb\nc");
  // Two of the four lines are "a" and an empty one; the line break left at the end is removed, so
  // the ellipsis follows the "a".
  EXPECT_EQ(BackendReplies::limitedText("a\n\n\nb", 100, 2), "a\u2026");
  std::string lines;
  for (int i = 0; i < 300'000; ++i) lines += "x\n";
  const auto many = BackendReplies::parseAnnouncement(json{{"uid", 2}, {"text", lines}}.dump());
  ASSERT_TRUE(many.ok());
  // N lines have N - 1 breaks between them. The equality needs the line limit to be reached before
  // the byte limit, which is why the lines are only two bytes each.
  EXPECT_EQ(std::count(many.value().text->begin(), many.value().text->end(), '\n'),
            static_cast<long>(BackendReplies::MAX_LONG_TEXT_LINES) - 1);

  // Values within the limits must come through unchanged.
  const json within = {{"uid", 1}, {"title", "Back care week"}, {"action_url", "https://example.org/a"}};
  const auto kept = BackendReplies::parseAnnouncement(within.dump());
  ASSERT_TRUE(kept.ok());
  EXPECT_EQ(*kept.value().title, "Back care week");
  EXPECT_EQ(*kept.value().action_url, "https://example.org/a");
}

TEST(BackendRepliesLimits, CutsKeepWholeCharacters) {
  // The ellipsis takes three bytes in UTF-8, so a limit of 255 leaves 252 for the text.
  const std::string cut = BackendReplies::limited(std::string(300, 'a') + std::string(300, '\xC3'), 255);
  EXPECT_EQ(cut, std::string(252, 'a') + "\u2026");
  std::string accented = "ab";
  for (int i = 0; i < 200; ++i) accented += "\u00e9";
  // Of 100 bytes the ellipsis takes 3, leaving 97. "ab" and 47 accented letters fill 96; the next
  // letter would end at 98, so the cut falls before it and the total is 99.
  const std::string cut2 = BackendReplies::limited(accented, 100);
  EXPECT_EQ(cut2.size(), 99u) << "no half of a two-byte character before the ellipsis";
  EXPECT_TRUE(cut2.ends_with("\u00e9\u2026"));
}

TEST(BackendRepliesLimits, SearchRepliesNestedTooDeepOrOverlongAreThePartsFailures) {
  // The code is 200, so the failure must come from the nesting and not from the status.
  const std::string deep =
      "{\"code\":200,\"data\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
  const auto outcome = BackendReplies::parseSearch(deep, {});
  EXPECT_EQ(outcome.kind, BackendReplies::SearchOutcome::Kind::Failed);
  EXPECT_EQ(outcome.message,
            std::string(BackendReplies::PARSE_PROBLEM) + "lists and objects nest deeper than 64 levels");

  // The message of a refused search is text from the service too, so it has the same short limit.
  const json refused = {{"code", 500}, {"message", words(1'000'000)}};
  const auto failed = BackendReplies::parseSearch(refused.dump(), {});
  EXPECT_LE(failed.message.size(), BackendReplies::MAX_SHORT_TEXT);

  // The extra braces make data an array: nlohmann reads a list of pairs that start with strings as
  // an object, and here that object is the single element. The specialities value holds a run of
  // digits far too long for an integer, yet the reply must still count as Found.
  const json found = {{"code", 200},
                      {"data",
                       {{{"id", 1},
                         {"surname", words(1'000'000)},
                         {"description", words(1'000'000)},
                         {"website", "https://x.org/" + std::string(5000, 'a')},
                         {"specialities", "," + std::string(1'000'000, '5')}}}}};
  const auto converted = BackendReplies::parseSearch(found.dump(), {{5, {5, "Osteopathy"}}});
  ASSERT_EQ(converted.kind, BackendReplies::SearchOutcome::Kind::Found) << converted.message;
  const auto& p = *converted.practitioners.list.at(0);
  EXPECT_LE(p.surname.size(), BackendReplies::MAX_SHORT_TEXT);
  EXPECT_LE(p.description.size(), BackendReplies::MAX_LONG_TEXT);
  // Being longer than the short limit shows that the description is held to the long one.
  EXPECT_GT(p.description.size(), BackendReplies::MAX_SHORT_TEXT);
  EXPECT_TRUE(p.website.empty());
}
