#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/vo/LatLng.h"
#include "app/vo/PractitionerVO.h"
#include "platform/Result.h"

namespace vlback {

// The addresses the finder makes and reads: the map page's, the practitioner a pick on
// that page names, and the dialler, mail, browser and directions addresses of a record.
// Every part that comes from the user or the web service is percent-encoded where it
// joins a query, since a raw blank or "&" would break the address.
class PractitionerLinks {
 public:
  // mapURL "?latlong=" lat "," lng "&postcode=" postcode when a position is known,
  // otherwise mapURL "?postcode=" postcode.
  static std::string mapAddress(std::string_view mapURL, const std::optional<std::string>& postcode,
                                const std::optional<LatLng>& position);
  // The "uid" of a navigation the map page started: only an address that begins with
  // mapURL is read, its remainder percent-decoded and parsed as a JSON object.
  static platform::Result<int> pickedId(std::string_view url, std::string_view mapURL);

  // "tel:" and the number without its blanks, when what is left is a telephone number.
  static std::optional<std::string> dialAddress(std::string_view number);
  // "mailto:" and the address, when it is one plain mailbox and nothing more.
  static std::optional<std::string> mailAddress(std::string_view address);
  // The website, when it is an absolute http or https address without blanks or
  // control characters; nothing otherwise.
  static std::optional<std::string> webAddress(std::string_view website);

  // "near=" lat "," lng when a position is known, else "saddr=" postcode when one is
  // set, else nothing.
  static std::optional<std::string> directionsOrigin(const std::optional<LatLng>& position,
                                                     const std::optional<std::string>& postcode);
  // "daddr=" addr1 "," addr2 "," postcode.
  static std::string directionsDestination(const PractitionerVO& p);
  // The directions address: base "?" origin "&" destination, or base "?" destination.
  static std::string directionsAddress(std::string_view base, const std::optional<std::string>& origin,
                                       const std::string& destination);

  // Decimal degrees in their shortest exact form.
  static std::string degrees(double value);
};

}  // namespace vlback
