#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What the application may do with an address that came from outside: open it as a web
// page, write to it, or quote it in the log. Addresses from the web service are hostile
// until these say otherwise.
class Address {
 public:
  // An absolute http or https address with a host (letters, digits, '-', '.', or a
  // bracketed IPv6 literal), an optional port, no user part, and no blank, control or
  // non-ASCII byte anywhere.
  static bool isWebAddress(std::string_view url);
  // One mailbox, local@domain, in the plain form: no '?', '&', '%', header, blank,
  // quote, comment or control character can ride along into a mail program.
  static bool isMailbox(std::string_view mailbox);
  // "mailto:" and the mailbox when isMailbox holds; nothing otherwise.
  static std::optional<std::string> mailto(std::string_view mailbox);
  // A telephone number of digits, '+', '-', '.', '(' and ')' after its blanks are gone.
  static bool isPhoneNumber(std::string_view number);

  // The address as the log may quote it: scheme, host, port and path of a web address,
  // with no query or fragment, which carry positions and postcodes; only the scheme and
  // the length of anything else. The result is escaped like every log line.
  static std::string forLog(std::string_view url);
};

}  // namespace platform
