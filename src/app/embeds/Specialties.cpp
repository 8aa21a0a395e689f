/*
 * Parses the embedded specialty list once and shares it by reference with its callers.
 */
#include "app/embeds/Specialties.h"

#include "app/embeds/ContentFile.h"

namespace vlback {

const std::vector<SpecialtyRecord>& Specialties::records() {
  // If the document is malformed, the empty result is kept too; later calls do not try again.
  static const std::vector<SpecialtyRecord> records = [] {
    constexpr std::string_view name = "content/specialties.json";
    return parse(ContentFile::text(name), name);
  }();
  return records;
}

std::vector<SpecialtyRecord> Specialties::parse(std::string_view json, std::string_view source) {
  return ContentFile::parseArray<SpecialtyRecord>(
      json, source, [](const nlohmann::json& element) -> std::optional<SpecialtyRecord> {
        SpecialtyRecord record;
        // Ids are not checked for duplicates or sign, so the content file itself has to keep them
        // distinct.
        if (!ContentFile::readInt(element, "id", record.id) ||
            !ContentFile::readString(element, "name", record.name))
          return std::nullopt;
        return record;
      });
}

}  // namespace vlback
