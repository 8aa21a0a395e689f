/*
 * Writes the samples as CSV text in one pass, with each level's words prepared beforehand by field
 * so that rows only join finished parts.
 */
#include "app/utils/PainLogCsv.h"

#include <algorithm>
#include <vector>

#include "app/utils/LocalTimeText.h"

namespace vlback {

std::string PainLogCsv::field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string PainLogCsv::make(std::span<const PainPointVO> samples, std::span<const PainStrengthVO> scale) {
  // The words of each level once, not once a row.
  std::vector<std::string> words(7);
  for (const PainStrengthVO& step : scale) {
    // Slot 0 stays unused because the scale counts from 1. A level the scale lacks keeps an empty
    // text, which leaves the third column blank.
    if (step.level < 1 || step.level > 6) continue;
    std::string name = step.name;
    std::replace(name.begin(), name.end(), '\n', ' ');
    words[static_cast<std::size_t>(step.level)] = field(name);
  }
  std::string out;
  out.reserve(64 * (samples.size() + 1));
  out += HEADER;
  out += "\r\n";
  for (const PainPointVO& sample : samples) {
    // Samples count from 0 and the scale from 1, so a stored 3 is written as 4. The clamp also
    // keeps the index inside the table of words.
    const int level = std::clamp(sample.level + 1, 1, 6);
    out += LocalTimeText::iso8601(sample.time);
    out += ',';
    out += std::to_string(level);
    out += ',';
    out += words[static_cast<std::size_t>(level)];
    out += "\r\n";
  }
  return out;
}

}  // namespace vlback
