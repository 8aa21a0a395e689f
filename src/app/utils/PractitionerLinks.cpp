/*
 * Builds and reads addresses as plain text and opens none of them. Values are encoded one by one
 * before the separators are added, so a separator stays distinct from the data around it. Methods
 * whose input may be unusable return nothing or an error instead of a partial address.
 */
#include "app/utils/PractitionerLinks.h"

#include <array>
#include <charconv>

#include "app/utils/BackendReplies.h"
#include "platform/Address.h"
#include "platform/BoundedJson.h"
#include "platform/UrlEncoding.h"

namespace vlback {

namespace {

std::string position(const LatLng& at) {
  return platform::percentEncode(PractitionerLinks::degrees(at.lat)) + "," +
         platform::percentEncode(PractitionerLinks::degrees(at.lng));
}
}  // namespace

// to_chars ignores the locale, so the decimal sign is always a point and cannot be confused with
// the comma between latitude and longitude.
std::string PractitionerLinks::degrees(double value) {
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) return "0";
  return std::string(text.data(), end);
}

std::string PractitionerLinks::mapAddress(std::string_view mapURL, const std::optional<std::string>& postcode,
                                          const std::optional<LatLng>& at) {
  // Without a postcode the parameter is still written, with an empty value.
  const std::string code = platform::percentEncode(postcode.value_or(""));
  if (at) return std::string(mapURL) + "?latlong=" + position(*at) + "&postcode=" + code;
  return std::string(mapURL) + "?postcode=" + code;
}

platform::Result<int> PractitionerLinks::pickedId(std::string_view url, std::string_view mapURL) {
  // The prefix is checked before anything is decoded, so other navigations end here. After it, a
  // remainder of %7B%22uid%22%3A12%7D decodes to {"uid":12} and gives 12.
  if (url.substr(0, mapURL.size()) != mapURL) return platform::Error{"the address is not of the map page"};
  auto decoded = platform::percentDecode(url.substr(mapURL.size()));
  if (!decoded) return platform::Error{decoded.error()};
  auto parsed = platform::BoundedJson::parse(decoded.value());
  if (!parsed) return platform::Error{parsed.error()};
  const nlohmann::json& pick = parsed.value();
  if (!pick.is_object()) return platform::Error{"the pick is not a JSON object"};
  const auto uid = pick.find("uid");
  if (uid == pick.end()) return platform::Error{"the pick has no uid"};
  return BackendReplies::toInt(*uid);
}

std::optional<std::string> PractitionerLinks::dialAddress(std::string_view number) {
  std::string digits;
  // Only the blank itself is dropped; any other separator stays in and is left for isPhoneNumber
  // to judge.
  for (const char c : number) {
    if (c != ' ') digits += c;
  }
  if (!platform::Address::isPhoneNumber(digits)) return std::nullopt;
  return "tel:" + digits;
}

std::optional<std::string> PractitionerLinks::mailAddress(std::string_view address) {
  return platform::Address::mailto(address);
}

std::optional<std::string> PractitionerLinks::webAddress(std::string_view website) {
  if (!platform::Address::isWebAddress(website)) return std::nullopt;
  return std::string(website);
}

// A known position wins over a postcode. The result is a complete name and value, ready for
// directionsAddress to place before the destination.
std::optional<std::string> PractitionerLinks::directionsOrigin(const std::optional<LatLng>& at,
                                                               const std::optional<std::string>& postcode) {
  if (at) return "near=" + position(*at);
  if (postcode) return "saddr=" + platform::percentEncode(*postcode);
  return std::nullopt;
}

std::string PractitionerLinks::directionsDestination(const PractitionerVO& p) {
  return "daddr=" + platform::percentEncode(p.addr1) + "," + platform::percentEncode(p.addr2) + "," +
         platform::percentEncode(p.postcode);
}

std::string PractitionerLinks::directionsAddress(std::string_view base,
                                                 const std::optional<std::string>& origin,
                                                 const std::string& destination) {
  std::string out(base);
  out += '?';
  // The "&" is added only together with an origin, so the query never starts with an empty part.
  if (origin) out += *origin + "&";
  return out + destination;
}

}  // namespace vlback
