#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/vo/AnnouncementVO.h"
#include "app/vo/PractitionerVO.h"
#include "app/vo/SpecialtyVO.h"
#include "platform/Result.h"

namespace vlback {

// Reading the web service's replies and the records stored from them. Everything here
// is outside input: each value is checked for its type where it is read, and a wrong
// one gives an error text, never an exception.
class BackendReplies {
 public:
  using SpecialtyDict = std::map<int, SpecialtyVO>;
  using PractitionerPtr = std::shared_ptr<const PractitionerVO>;

  struct Specialties {
    std::vector<SpecialtyVO> list;
    SpecialtyDict dict;
  };
  struct Practitioners {
    std::vector<PractitionerPtr> list;
    std::map<int, PractitionerPtr> dict;
  };

  // What a search reply comes to.
  struct SearchOutcome {
    enum class Kind { EmptyBody, Found, Failed };
    Kind kind = Kind::EmptyBody;
    nlohmann::json data;          // Found: the "data" array as received
    Practitioners practitioners;  // Found: its conversion
    std::string message;          // Failed: the text for the caller's error callback
  };

  static constexpr std::string_view NO_PRACTITIONERS =
      "No practitioners found matching your search criteria.";
  static constexpr std::string_view PARSE_PROBLEM = "There was a problem parsing response: ";

  // One limit per kind of text a reply brings, applied where it is read. A text over its
  // limit is cut after its last whole word and ends in an ellipsis; an address over its
  // limit is dropped, since a cut one would lead somewhere else.
  static constexpr std::size_t MAX_SHORT_TEXT = 256;  // titles, labels, names, contact details, messages
  static constexpr std::size_t MAX_LONG_TEXT = 8192;  // an announcement's text, a practitioner's description
  static constexpr std::size_t MAX_ADDRESS = 2048;    // the announcement's action, a practitioner's website
  // Lines of a long text: every line costs the same height of drawn pixels however short
  // it is, so 8192 bytes of short lines would be a very tall text.
  static constexpr std::size_t MAX_LONG_TEXT_LINES = 120;
  static std::string limited(std::string text, std::size_t maxBytes);
  // The text cut to `maxBytes` as above and to its first `maxLines` lines, ending in an
  // ellipsis when cut.
  static std::string limitedText(std::string text, std::size_t maxBytes, std::size_t maxLines);

  // An announcement object: "uid" a whole number or numeric text (0 when missing), the
  // texts unset when missing, each held to its limit.
  static platform::Result<AnnouncementVO> parseAnnouncement(std::string_view body);
  // The specialty reply: a JSON array, returned as received.
  static platform::Result<nlohmann::json> parseSpecialtiesReply(std::string_view body);
  static platform::Result<Specialties> convertSpecialties(const nlohmann::json& list);
  static SearchOutcome parseSearch(std::string_view body, const SpecialtyDict& specialties);
  static platform::Result<Practitioners> convertToPractitionerVOs(const nlohmann::json& list,
                                                                  const SpecialtyDict& specialties);
  // ",5,18," names 5 and 18; text without a comma names nothing; unknown ids are skipped.
  static std::vector<std::string> parseSpecialities(std::string_view text, const SpecialtyDict& specialties);

  // A whole number, or text holding one, within 32 bits.
  static platform::Result<int> toInt(const nlohmann::json& value);
  // Text as it is, a number as its decimal text, missing or null as nothing.
  static platform::Result<std::optional<std::string>> toText(const nlohmann::json* value);

 private:
  static platform::Result<nlohmann::json> parseJson(std::string_view body);
};

}  // namespace vlback
