/*
 * Splits text into rows in one forward pass: each call to next() resumes where the last one
 * stopped and keeps the line count in step, also inside quoted fields. The reader holds only a
 * view, so the text must outlive it.
 */
#include "CsvReader.h"

namespace backend {

platform::Result<std::optional<CsvReader::Row>> CsvReader::next() {
  // A blank line between rows carries nothing.
  while (at_ < text_.size() && (text_[at_] == '\n' || text_.substr(at_, 2) == "\r\n")) {
    at_ += text_[at_] == '\n' ? 1 : 2;
    ++line_;
  }
  if (at_ >= text_.size()) return std::optional<Row>();
  Row row;
  row.line = line_;
  std::string field;
  while (true) {
    if (at_ < text_.size() && text_[at_] == '"') {
      ++at_;
      while (true) {
        if (at_ >= text_.size())
          return platform::Error{"line " + std::to_string(row.line) + ": a quoted field is not closed"};
        const char c = text_[at_++];
        if (c == '"') {
          // A doubled quote stands for one, so "a""b" gives a"b; a single one ends the field.
          if (at_ < text_.size() && text_[at_] == '"') {
            field += '"';
            ++at_;
          } else {
            break;
          }
        } else {
          if (c == '\n') ++line_;
          field += c;
        }
      }
      if (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\n' && text_.substr(at_, 2) != "\r\n")
        return platform::Error{"line " + std::to_string(line_) + ": text after a closing quote"};
    } else {
      while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\n' && text_.substr(at_, 2) != "\r\n")
        field += text_[at_++];
    }
    row.fields.push_back(std::move(field));
    field.clear();
    if (at_ >= text_.size()) break;
    // After a comma another field follows even at the end of the text: "a," gives two, the second
    // empty.
    if (text_[at_] == ',') {
      ++at_;
      continue;
    }
    at_ += text_[at_] == '\n' ? 1 : 2;
    ++line_;
    break;
  }
  return std::optional<Row>(std::move(row));
}

}  // namespace backend
