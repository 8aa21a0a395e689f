/*
 * Builds the exercise list from embedded JSON on the first call of records and returns that same
 * list by reference afterwards. The static parse keeps no state, so it also serves other
 * documents.
 */
#include "app/embeds/ExerciseCatalogue.h"

#include "app/embeds/ContentFile.h"

namespace vlback {

const std::vector<ExerciseRecord>& ExerciseCatalogue::records() {
  static const std::vector<ExerciseRecord> records = [] {
    constexpr std::string_view name = "content/exercises.json";
    return parse(ContentFile::text(name), name);
  }();
  return records;
}

std::vector<ExerciseRecord> ExerciseCatalogue::parse(std::string_view json, std::string_view source) {
  return ContentFile::parseArray<ExerciseRecord>(
      json, source, [](const nlohmann::json& element) -> std::optional<ExerciseRecord> {
        ExerciseRecord record;
        // All six fields are required: the chain stops at the first reader that fails, and the
        // nullopt makes parseArray drop the whole list, not just this record.
        if (!ContentFile::readInt(element, "id", record.id) ||
            !ContentFile::readString(element, "name", record.name) ||
            !ContentFile::readString(element, "copy", record.copy) ||
            !ContentFile::readString(element, "videoID", record.videoID) ||
            !ContentFile::readString(element, "animID", record.animID) ||
            !ContentFile::readIntArray(element, "painAreas", record.painAreas))
          return std::nullopt;
        return record;
      });
}

}  // namespace vlback
