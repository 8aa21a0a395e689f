/*
 * Feeds deep, broken and oversized JSON to the bounded parser and measures the depth of values
 * built in memory. The parser takes text and reports failure through its result, while
 * deeperThan() takes a finished value and an optional limit, so the two are checked on both sides
 * of the bound.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/BoundedJson.h"

using nlohmann::json;
using platform::BoundedJson;

namespace {

// Opens a list on even levels and an object on odd ones, then closes them in reverse, so both
// kinds count towards the depth: nested(3) gives [{"k":[1]}].
std::string nested(std::size_t depth, const std::string& inside = "1") {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += i % 2 ? "{\"k\":" : "[";
  text += inside;
  for (std::size_t i = depth; i-- > 0;) text += i % 2 ? "}" : "]";
  return text;
}

}  // namespace

TEST(BoundedJson, NestingUpToTheBoundParsesAndDeeperIsRefusedBeforeAnythingIsBuilt) {
  const auto atBound = BoundedJson::parse(nested(64));
  ASSERT_TRUE(atBound.ok()) << atBound.error();
  EXPECT_FALSE(BoundedJson::deeperThan(atBound.value()));
  for (const std::size_t depth : {65u, 100'000u}) {
    const auto deep = BoundedJson::parse(nested(depth));
    ASSERT_FALSE(deep.ok()) << depth;
    EXPECT_EQ(deep.error(), "lists and objects nest deeper than 64 levels");
  }
  // Brackets inside strings, escaped quotes included, are text.
  const auto quoted = BoundedJson::parse("{\"a\":\"" + std::string(1000, '[') + "\\\"" + "\"}");
  ASSERT_TRUE(quoted.ok()) << quoted.error();
  // The 1000 brackets and the one escaped quote, which is a single character once parsed.
  EXPECT_EQ(quoted.value()["a"].get<std::string>().size(), 1001u);
}

TEST(BoundedJson, ParseErrorsAreShortWhateverTheInput) {
  // A string of a million characters that is never closed, so an error that quoted its input would
  // be huge.
  const auto bad = BoundedJson::parse("\"" + std::string(1'000'000, 'x'));
  ASSERT_FALSE(bad.ok());
  EXPECT_LE(bad.error().size(), BoundedJson::MAX_ERROR_BYTES + 3);
  EXPECT_FALSE(BoundedJson::parse("").ok());
  EXPECT_FALSE(BoundedJson::parse("<html>").ok());
}

TEST(BoundedJson, TheDepthOfABuiltValueIsMeasuredWithoutRecursion) {
  // Wraps the number in 100,000 lists, deep enough for a function calling itself once per level to
  // risk running out of stack.
  json value = 1;
  for (int i = 0; i < 100'000; ++i) value = json::array({std::move(value)});
  EXPECT_TRUE(BoundedJson::deeperThan(value));
  // The object is one level and the list inside it a second, so a limit of 2 holds and a limit of
  // 1 does not; a bare number has depth 0.
  EXPECT_FALSE(BoundedJson::deeperThan(json::object({{"a", json::array({1, 2})}}), 2));
  EXPECT_TRUE(BoundedJson::deeperThan(json::object({{"a", json::array({1, 2})}}), 1));
  EXPECT_FALSE(BoundedJson::deeperThan(json(3), 0));
}
