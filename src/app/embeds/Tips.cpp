/*
 * Parses the embedded tips once and keeps them in document order.
 */
#include "app/embeds/Tips.h"

#include "app/embeds/ContentFile.h"

namespace vlback {

const std::vector<std::string>& Tips::texts() {
  static const std::vector<std::string> tips = [] {
    constexpr std::string_view name = "content/tips.json";
    return parse(ContentFile::text(name), name);
  }();
  return tips;
}

std::vector<std::string> Tips::parse(std::string_view json, std::string_view source) {
  return ContentFile::parseArray<std::string>(json, source, [](const nlohmann::json& tip) {
    // A number or null among the tips gives nullopt, which empties the list, whereas an empty
    // string counts as a tip.
    return tip.is_string() ? std::optional<std::string>(tip.get<std::string>()) : std::nullopt;
  });
}

}  // namespace vlback
