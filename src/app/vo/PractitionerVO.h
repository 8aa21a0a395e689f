#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/vo/LatLng.h"

namespace vlback {

// One practitioner of a search reply, converted from the service's record.
struct PractitionerVO {
  std::int32_t id = 0;
  std::vector<std::string> specialities;  // specialty names
  LatLng latLng;
  bool isKestwell = false;
  bool isQuillmere = false;
  std::string distance;
  std::string title;
  std::string honours;
  std::string firstname;
  std::string surname;
  std::string description;
  std::string telephone;
  std::string mobile;
  std::string email;
  std::string website;
  std::string location;
  std::string postcode;
  std::string addr1;
  std::string addr2;
  std::string addr3;
  std::string city;
  std::string country;
  std::string county;
  std::string fax;
};

}  // namespace vlback
