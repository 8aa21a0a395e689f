#pragma once

#include <cstdint>
#include <string>

namespace vlback {

// Times in milliseconds since 1970 written in the process's local time (TZ), in the
// forms the documents a user keeps need: British dates for people, ISO 8601 for programs.
class LocalTimeText {
 public:
  // "2026-03-29T01:30:00+00:00": seconds, with the local offset of that moment.
  static std::string iso8601(std::int64_t time);
  // "2026-03-29", for file names.
  static std::string isoDate(std::int64_t time);
  // "Sunday 29 March 2026".
  static std::string longDate(std::int64_t time);
  // "Sun 29 Mar".
  static std::string shortDate(std::int64_t time);
  // "29 Mar".
  static std::string dayAndMonth(std::int64_t time);
  // "01:30".
  static std::string clockTime(std::int64_t time);
};

}  // namespace vlback
