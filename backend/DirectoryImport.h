#pragma once

#include <string>
#include <string_view>

#include "platform/Result.h"

namespace backend {

// Builds a directory database (what Directory reads) from two CSV texts, each with a
// header row naming its columns in any order:
// - practitioners: id, latitude and longitude (decimal degrees) are required; the others
//   are specialities (ids, e.g. ",5,18,"), kestwell and quillmere ("1" a member, "0" or
//   empty not) and the texts title, honours, firstname, surname, description, telephone,
//   mobile, email, website, location, postcode, addr1, addr2, addr3, city, country,
//   county and fax;
// - districts: code (the outward part of a postcode), latitude and longitude, and an
//   optional town.
// Every value is checked (numbers in range, UTF-8 text of bounded length, unique ids)
// and the first fault is reported with its line; the file at outPath is replaced only
// by a complete database.
class DirectoryImport {
 public:
  static constexpr std::size_t MAX_TEXT_BYTES = 200;
  static constexpr std::size_t MAX_DESCRIPTION_BYTES = 2000;

  static platform::Status build(std::string_view practitionersCsv, std::string_view districtsCsv,
                                const std::string& outPath);
};

}  // namespace backend
