#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vlback {

struct ExerciseRecord {
  int id = 0;
  std::string name;
  // Simple HTML: paragraphs separated by a blank line, the repetitions last.
  std::string copy;
  std::string videoID;
  // Key of the exercise's animation, icon, video thumbnail, reminder and analytics names.
  std::string animID;
  // Pain-area numbers 1 to 8; the single value 0 means every area.
  std::vector<int> painAreas;
};

// The exercise catalogue ("content/exercises.json"), in catalogue order: alphabetical by
// name, with ids rising in the same order.
class ExerciseCatalogue {
 public:
  static const std::vector<ExerciseRecord>& records();

  // Reads a catalogue document; a malformed one is logged and gives an empty list.
  static std::vector<ExerciseRecord> parse(std::string_view json, std::string_view source);
};

}  // namespace vlback
