// What the finder's screens make of a practitioner and read from the map page: the
// postcode checks, the name and row texts, the map address, the pick, and the dial,
// mail, web and directions addresses.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/screens/PractitionerSearch.h"
#include "app/utils/PractitionerLinks.h"
#include "app/utils/PractitionerText.h"

using vlback::LatLng;
using vlback::PractitionerLinks;
using vlback::PractitionerSearch;
using vlback::PractitionerText;
using vlback::PractitionerVO;

namespace {

// Serves both directions: queries are added to it for the map, and a pick comes back as this
// address with JSON directly after it.
constexpr const char* MAP = "https://host.example/backcare/practitioners.php";

// A complete practitioner, so each test changes just the fields it is about.
PractitionerVO person(std::string first, std::string last = "Quennell", std::string honours = "MCSP") {
  PractitionerVO p;
  p.firstname = std::move(first);
  p.surname = std::move(last);
  p.honours = std::move(honours);
  p.addr1 = "4 Tanner Street";
  p.addr2 = "Holbeck";
  p.city = "Leeds";
  p.postcode = "LS1 4AB";
  p.distance = "0.4 miles";
  return p;
}

// The order is empty, too short, too long, then unusable characters. Six to eight characters pass,
// blanks included, and one usable character among dashes is enough. Fourteen dashes break two
// rules and report the length, the earlier one.
TEST(FinderPostcode, ChecksRunInOrderAndCountCharacters) {
  const struct {
    const char* postcode;
    std::optional<std::string> problem;
  } cases[] = {
      {"", PractitionerSearch::NO_POSTCODE},
      {"SE1 5", PractitionerSearch::TOO_SHORT},
      {"SE1 5D", std::nullopt},
      {"SE1 5DQ", std::nullopt},
      {"SW11 1AB", std::nullopt},
      {"SW11 1ABC", PractitionerSearch::TOO_LONG},
      {"------", PractitionerSearch::INVALID},
      {"------A", std::nullopt},
      {"      ", std::nullopt},  // blanks count as usable characters
      // Seven characters in fourteen bytes: long enough, not too long, nothing usable.
      {"\xC2\xA3\xC2\xA3\xC2\xA3\xC2\xA3\xC2\xA3\xC2\xA3\xC2\xA3", PractitionerSearch::INVALID},
      {"--------------", PractitionerSearch::TOO_LONG},  // length before the characters
  };
  for (const auto& c : cases)
    EXPECT_EQ(PractitionerSearch::postcodeProblem(c.postcode), c.problem) << c.postcode;
}

// Three letters are enough for a name and two are not, in which case the first address line stands
// in. Empty honours still leave the space before them, and with no address line either the result
// is empty.
TEST(FinderText, NameLineFallsBackOnTheAddressForShortFirstNames) {
  EXPECT_EQ(PractitionerText::nameLine(person("Maren")), "Maren Quennell MCSP");
  EXPECT_EQ(PractitionerText::nameLine(person("Bob", "Hale", "")), "Bob Hale ");
  EXPECT_EQ(PractitionerText::nameLine(person("Jo")), "4 Tanner Street");
  PractitionerVO nameless = person("");
  nameless.addr1.clear();
  EXPECT_EQ(PractitionerText::nameLine(nameless), "");
}

// The first case sets both flags and shows which wins; the texts are never joined.
TEST(FinderText, MemberTextPrefersTheHealthProvidersNetwork) {
  const struct {
    bool kestwell, quillmere;
    const char* text;
  } cases[] = {{true, true, "(Quillmere Health member)"},
               {false, true, "(Quillmere Health member)"},
               {true, false, "(Kestwell member)"},
               {false, false, ""}};
  for (const auto& c : cases) {
    PractitionerVO p = person("Maren");
    p.isKestwell = c.kestwell;
    p.isQuillmere = c.quillmere;
    EXPECT_EQ(PractitionerText::memberText(p), c.text);
  }
}

// Text from the service is escaped before it is put among the row's own tags, so a name holding a
// tag shows as typed while the font tag still works.
TEST(FinderText, RowsEscapeTheServicesTextAndCutTheSize) {
  PractitionerVO p = person("Theo", "Osgood <b>", "BSc & MSc");
  p.city = "Leeds <i>";
  p.isKestwell = true;
  // The size in the tag is a whole number, 26 for the factor 1.33.
  EXPECT_EQ(PractitionerText::rowText(p, 1.33),
            "Theo Osgood &lt;b&gt; BSc &amp; MSc\n<font size='26'>Leeds &lt;i&gt; 0.4 miles (Kestwell "
            "member)</font>");
  // The flag adds underline tags around the text after escaping; escaping last would turn those
  // tags into visible text.
  EXPECT_EQ(PractitionerText::contactLabel("a&b<u>", true), "<u>a&amp;b&lt;u&gt;</u>");
  EXPECT_EQ(PractitionerText::contactLabel("0113 496 0999", false), "0113 496 0999");
  EXPECT_EQ(PractitionerText::escapeHtml("\"'"), "&quot;&#39;");
}

// Without a postcode the key stays with an empty value, but without a position its key is left out
// altogether. The ampersand and equals sign in a postcode are encoded, or they would read as a
// further parameter.
TEST(FinderLinks, MapAddressCarriesThePositionThenTheEncodedPostcode) {
  EXPECT_EQ(PractitionerLinks::mapAddress(MAP, std::string("LS1 4AB"), LatLng(53.8, -1.55)),
            std::string(MAP) + "?latlong=53.8,-1.55&postcode=LS1%204AB");
  EXPECT_EQ(PractitionerLinks::mapAddress(MAP, std::nullopt, LatLng(53.8, -1.55)),
            std::string(MAP) + "?latlong=53.8,-1.55&postcode=");
  EXPECT_EQ(PractitionerLinks::mapAddress(MAP, std::string("A&b=c"), std::nullopt),
            std::string(MAP) + "?postcode=A%26b%3Dc");
}

// A pick must begin with the whole map address, and what follows, percent-encoded or plain, must
// be a JSON object whose uid is a number or a string of digits. Other shapes give no id: another
// host, an array, a missing uid, an escape cut short, deep nesting, or a map address lacking its
// last character.
TEST(FinderLinks, OnlyPicksOfTheMapPageAreRead) {
  const std::string map(MAP);
  const struct {
    std::string url;
    std::optional<int> id;
  } cases[] = {
      {map + "%7B%22uid%22%3A43%7D", 43},
      {map + "%7B%22uid%22%3A%2243%22%7D", 43},
      {map + "{\"uid\":7}", 7},
      {map + "%7B%22uid%22%3A999%7D", 999},  // read; whether it is listed is the screen's question
      {"https://elsewhere.example/practitioners.php%7B%22uid%22%3A43%7D", std::nullopt},
      {map + "not%20json", std::nullopt},
      {map + "%7B%22id%22%3A43%7D", std::nullopt},
      {map + "%5B43%5D", std::nullopt},
      {map + "%7B%22uid%22%3A%22x%22%7D", std::nullopt},
      {map + "%7B%22uid%22%3A43%7", std::nullopt},
      {map + std::string(100, '[') + std::string(100, ']'), std::nullopt},
      {map.substr(0, map.size() - 1), std::nullopt},
  };
  for (const auto& c : cases) {
    const auto id = PractitionerLinks::pickedId(c.url, MAP);
    // Turned into an optional int so that one comparison covers both a number read and a pick
    // refused.
    EXPECT_EQ(id ? std::optional<int>(id.value()) : std::nullopt, c.id) << c.url;
  }
}

// Blanks are dropped from a phone number, but one with a parameter is refused whole, not trimmed.
// A question mark in a mail address would start mailto header fields, so that is refused too. Web
// addresses need http or https with something after it; capitals in the scheme are accepted and
// kept as written.
TEST(FinderLinks, ContactAddresses) {
  EXPECT_EQ(PractitionerLinks::dialAddress("0113 496  0123 "), "tel:01134960123");
  EXPECT_EQ(PractitionerLinks::dialAddress("0113 496 0123;ext=9"), std::nullopt);
  EXPECT_EQ(PractitionerLinks::mailAddress("maren@example.com"), "mailto:maren@example.com");
  EXPECT_EQ(PractitionerLinks::mailAddress("maren@example.com?attach=/etc/passwd"), std::nullopt);
  EXPECT_EQ(PractitionerLinks::webAddress("https://maren.example.org/"), "https://maren.example.org/");
  EXPECT_EQ(PractitionerLinks::webAddress("HTTP://bram.example.org/"), "HTTP://bram.example.org/");
  for (const char* refused :
       {"javascript:alert(1)", "file:///etc/passwd", "www.example.org", "https:", "ftp://x"})
    EXPECT_EQ(PractitionerLinks::webAddress(refused), std::nullopt) << refused;
}

// A known position wins even when there is a postcode, and with neither there is no origin.
TEST(FinderLinks, DirectionsStartNearThePositionThenFromThePostcode) {
  const LatLng at(53.8, -1.55);
  EXPECT_EQ(PractitionerLinks::directionsOrigin(at, std::string("LS1 4AB")), "near=53.8,-1.55");
  EXPECT_EQ(PractitionerLinks::directionsOrigin(std::nullopt, std::string("LS1 4AB")), "saddr=LS1%204AB");
  EXPECT_EQ(PractitionerLinks::directionsOrigin(std::nullopt, std::nullopt), std::nullopt);

  PractitionerVO p = person("Maren");
  // The comma and ampersand inside this line are encoded, while the commas joining the parts stay
  // plain, so the two kinds remain distinct. The city is not part of the destination.
  p.addr2 = "Holbeck, & Co";
  const std::string destination = PractitionerLinks::directionsDestination(p);
  EXPECT_EQ(destination, "daddr=4%20Tanner%20Street,Holbeck%2C%20%26%20Co,LS1%204AB");
  EXPECT_EQ(
      PractitionerLinks::directionsAddress("https://maps.example/", std::string("near=1,2"), destination),
      "https://maps.example/?near=1,2&" + destination);
  // With no origin the destination follows the question mark directly, with no stray ampersand.
  EXPECT_EQ(PractitionerLinks::directionsAddress("https://maps.example/", std::nullopt, destination),
            "https://maps.example/?" + destination);
}

}  // namespace
