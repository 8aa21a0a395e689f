#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform {

// JSON from outside (web replies, stored values) read with a bound on its nesting. The
// JSON library copies, compares and writes nested values by recursion, so a document a
// hundred thousand levels deep would exhaust the stack wherever it was next copied; nothing
// the application reads nests anywhere near the bound.
class BoundedJson {
 public:
  static constexpr std::size_t MAX_DEPTH = 64;
  // A parse error is cut to this: it may end up in a status label.
  static constexpr std::size_t MAX_ERROR_BYTES = 200;

  // The parsed value, or the parser's error, or an error naming the bound when lists and
  // objects nest deeper than `maxDepth`; the deep input is refused before anything is built.
  static Result<nlohmann::json> parse(std::string_view text, std::size_t maxDepth = MAX_DEPTH);
  // A parse error without the text the parser quotes from its input ("last read: ..."),
  // for the log, which must not hold fragments of replies or stored values.
  static std::string withoutQuote(std::string_view error);
  // Whether a value built in code nests deeper than `maxDepth`; measured without recursion.
  static bool deeperThan(const nlohmann::json& value, std::size_t maxDepth = MAX_DEPTH);
};

}  // namespace platform
