#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace backend {

// Rows of comma-separated text: a field in double quotes may hold commas, line breaks and
// doubled quotes; lines end in LF or CRLF. Each row knows the line it starts on, so an
// import can say where a bad value is.
class CsvReader {
 public:
  struct Row {
    int line = 0;
    std::vector<std::string> fields;
  };

  explicit CsvReader(std::string_view text) : text_(text) {}

  // The next row; nothing at the end of the text, an error for a quote left open or
  // text after a closing quote.
  platform::Result<std::optional<Row>> next();

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
};

}  // namespace backend
