#pragma once

#include <string>
#include <string_view>

#include "app/vo/PractitionerVO.h"

namespace vlback {

// The texts the finder's screens make of a practitioner. Every field comes from the web
// service, so whatever enters a styled (HTML) label is escaped first: the service's
// text shows as it is and never as markup.
class PractitionerText {
 public:
  static constexpr const char* QUILLMERE_MEMBER = "(Quillmere Health member)";
  static constexpr const char* KESTWELL_MEMBER = "(Kestwell member)";

  // "firstname surname honours" when the first name has more than two characters,
  // otherwise the first address line. Plain text.
  static std::string nameLine(const PractitionerVO& p);
  // The results list's row, as styled text: the name line, then the town, distance and
  // member text in the smaller size (20 x scale, cut to a whole number).
  static std::string rowText(const PractitionerVO& p, double scale);
  // The member text: the health provider's network first, then the charity's.
  static std::string memberText(const PractitionerVO& p);
  // The five address lines (empty ones kept), plain text.
  static std::string addressLines(const PractitionerVO& p);
  // A contact button's styled label: the field, escaped, underlined when it is a link.
  static std::string contactLabel(std::string_view field, bool link);

  static std::string escapeHtml(std::string_view text);
};

}  // namespace vlback
