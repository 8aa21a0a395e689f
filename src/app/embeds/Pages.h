#pragma once

#include <string_view>

namespace vlback {

// The rich-text and plain-text pages compiled into the binary. Each view stays valid
// for the life of the process; a page that is not embedded gives an empty view (and is
// logged).
class Pages {
 public:
  // The advice page of a situation: "home", "office", "driving", "cycling" or
  // "pregnant"; empty for any other name.
  static std::string_view advice(std::string_view situation);
  // The terms of use (HTML).
  static std::string_view terms();
  // The maker's page: plain text, paragraphs separated by blank lines.
  static std::string_view aboutVelmora();
  // The partner's part of the maker's page (HTML).
  static std::string_view aboutQuillmere();
  // The charity's page: plain text, paragraphs separated by blank lines.
  static std::string_view aboutKestwell();
};

}  // namespace vlback
