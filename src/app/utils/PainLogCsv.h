#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/vo/PainPointVO.h"
#include "app/vo/PainStrengthVO.h"

namespace vlback {

// The pain log as comma-separated values (RFC 4180, UTF-8, CRLF line ends): a header
// row, then one row a sample in recorded order, with its local time and offset in
// ISO 8601, its level on the six-step scale and the level's words.
class PainLogCsv {
 public:
  static constexpr std::string_view HEADER = "Recorded at,Level (1 to 6),Level in words";

  static std::string make(std::span<const PainPointVO> samples, std::span<const PainStrengthVO> scale);
  // A field as RFC 4180 writes it: quoted, quotes doubled, when it holds a comma, a
  // quote or a line break.
  static std::string field(std::string_view text);
};

}  // namespace vlback
