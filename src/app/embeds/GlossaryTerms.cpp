/*
 * Reads the embedded glossary once, on the first call of entries, and returns the same list from
 * then on.
 */
#include "app/embeds/GlossaryTerms.h"

#include "app/embeds/ContentFile.h"

namespace vlback {

const std::vector<GlossaryEntry>& GlossaryTerms::entries() {
  static const std::vector<GlossaryEntry> entries = [] {
    constexpr std::string_view name = "content/glossary.json";
    return parse(ContentFile::text(name), name);
  }();
  return entries;
}

std::vector<GlossaryEntry> GlossaryTerms::parse(std::string_view json, std::string_view source) {
  return ContentFile::parseArray<GlossaryEntry>(
      json, source, [](const nlohmann::json& element) -> std::optional<GlossaryEntry> {
        GlossaryEntry entry;
        // Both keys must hold strings, or the whole glossary comes back empty; an empty string
        // passes, since readString checks only the type.
        if (!ContentFile::readString(element, "name", entry.name) ||
            !ContentFile::readString(element, "description", entry.description))
          return std::nullopt;
        return entry;
      });
}

}  // namespace vlback
