#include "platform/BoundedJson.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The deepest nesting of lists and objects in the text, counting brackets outside
// strings; stops as soon as `limit` is passed. For text that is not JSON the count means
// nothing, but then the parser refuses it anyway.
bool nestsDeeperThan(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

}  // namespace

Result<nlohmann::json> BoundedJson::parse(std::string_view text, std::size_t maxDepth) {
  if (nestsDeeperThan(text, maxDepth))
    return Error{"lists and objects nest deeper than " + std::to_string(maxDepth) + " levels"};
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // The library quotes what it last read, which may be most of a huge reply.
    std::string why = e.what();
    if (why.size() > MAX_ERROR_BYTES) {
      std::size_t end = MAX_ERROR_BYTES;
      while (end > 0 && (static_cast<unsigned char>(why[end]) & 0xC0) == 0x80) --end;
      why = why.substr(0, end) + "\u2026";
    }
    return Error{why};
  }
}

std::string BoundedJson::withoutQuote(std::string_view error) {
  return std::string(error.substr(0, error.find("; last read:")));
}

bool BoundedJson::deeperThan(const nlohmann::json& value, std::size_t maxDepth) {
  std::vector<std::pair<const nlohmann::json*, std::size_t>> open{{&value, 0}};
  while (!open.empty()) {
    const auto [v, depth] = open.back();
    open.pop_back();
    if (!v->is_structured()) continue;
    if (depth + 1 > maxDepth) return true;
    for (const auto& child : *v) open.emplace_back(&child, depth + 1);
  }
  return false;
}

}  // namespace platform
