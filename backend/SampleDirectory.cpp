/*
 * Builds a fixed directory of invented practitioners, three around each town of a table, and
 * searches it nearest first. Each entry is computed from its running id and its town with no
 * randomness, so every run yields the same directory. districtOf() turns typed postcode text into
 * a table position that can serve as the centre of a query; search() then filters the entries and
 * measures them with milesBetween(). The constructor makes the entries and search() only reads
 * them.
 */
#include "SampleDirectory.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace backend {

namespace {

// Centres of real postcode districts, with the local drama telephone range of each
// town (numbers that are never given to anyone).
struct Town {
  // The views in a district point at string literals, so the copies handed out by districts() and
  // districtOf() stay valid for the whole run.
  District district;
  std::string_view county;
  std::string_view dialPrefix;  // followed by three digits
};

// The order fixes the ids: the town at index i owns ids 3i+1 to 3i+3, so SE1 has 1 to 3 and CB1
// has 64 to 66. A town added anywhere but at the end shifts the ids after it, and with them names,
// numbers and specialties.
const std::array<Town, 22> TOWNS = {{
    {{"SE1", "London", 51.4985, -0.0895}, "Greater London", "020 7946 0"},
    {{"N1", "London", 51.5383, -0.0973}, "Greater London", "020 7946 0"},
    {{"E1", "London", 51.5176, -0.0597}, "Greater London", "020 7946 0"},
    {{"SW11", "London", 51.4647, -0.1637}, "Greater London", "020 7946 0"},
    {{"NW3", "London", 51.5531, -0.1710}, "Greater London", "020 7946 0"},
    {{"M1", "Manchester", 53.4794, -2.2340}, "Greater Manchester", "0161 496 0"},
    {{"M14", "Manchester", 53.4484, -2.2245}, "Greater Manchester", "0161 496 0"},
    {{"B1", "Birmingham", 52.4800, -1.9089}, "West Midlands", "0121 496 0"},
    {{"LS1", "Leeds", 53.7966, -1.5476}, "West Yorkshire", "0113 496 0"},
    {{"S1", "Sheffield", 53.3800, -1.4700}, "South Yorkshire", "0114 496 0"},
    {{"BS1", "Bristol", 51.4530, -2.5930}, "Bristol", "0117 496 0"},
    {{"NG1", "Nottingham", 52.9540, -1.1480}, "Nottinghamshire", "0115 496 0"},
    {{"EH1", "Edinburgh", 55.9510, -3.1890}, "Midlothian", "0131 496 0"},
    {{"G1", "Glasgow", 55.8600, -4.2490}, "Lanarkshire", "0141 496 0"},
    {{"L1", "Liverpool", 53.4020, -2.9800}, "Merseyside", "0151 496 0"},
    {{"RG1", "Reading", 51.4540, -0.9710}, "Berkshire", "0118 496 0"},
    {{"NE1", "Newcastle upon Tyne", 54.9720, -1.6140}, "Tyne and Wear", "0191 498 0"},
    {{"CF10", "Cardiff", 51.4770, -3.1770}, "South Glamorgan", "029 2018 0"},
    {{"BT1", "Belfast", 54.6000, -5.9290}, "County Antrim", "028 9018 0"},
    {{"LE1", "Leicester", 52.6340, -1.1310}, "Leicestershire", "0116 496 0"},
    {{"OX1", "Oxford", 51.7500, -1.2580}, "Oxfordshire", "01865 496 0"},
    {{"CB1", "Cambridge", 52.1970, 0.1370}, "Cambridgeshire", "01223 496 0"},
}};

constexpr std::array<std::string_view, 12> FIRST = {"Harriet", "Owen",  "Priya", "Callum",  "Maren", "Theo",
                                                    "Ines",    "Rufus", "Jo",    "Elspeth", "Bram",  "Lidia"};
constexpr std::array<std::string_view, 12> LAST = {"Fairbrook", "Quennell", "Ashdown", "Merriweather",
                                                   "Tolland",   "Brackley", "Osgood",  "Pennant",
                                                   "Wyvern",    "Calloway", "Stirrup", "Hazeldene"};
constexpr std::array<std::string_view, 6> STREETS = {"Larkspur Road", "Mill Lane", "Tanner Street",
                                                     "Orchard Row",   "Kiln Yard", "Station Parade"};
constexpr std::array<std::string_view, 4> CLINICS = {"Riverside Back Clinic", "The Spine Studio",
                                                     "Northgate Therapy Rooms", "Willow Health Practice"};
// Each practitioner offers two of these, chosen by turn (ids of the specialty list).
constexpr std::array<int, 8> OFFERED = {5, 10, 18, 20, 4, 13, 50, 49};

// The casts matter: isspace and toupper are undefined for negative values, which a plain char may
// hold for non-ASCII bytes. "se1 5dq" becomes "SE15DQ".
std::string normalised(std::string_view postcode) {
  std::string out;
  for (char c : postcode) {
    if (!std::isspace(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

bool isInwardCode(std::string_view s) {
  return s.size() == 3 && std::isdigit(static_cast<unsigned char>(s[0])) &&
         std::isalpha(static_cast<unsigned char>(s[1])) && std::isalpha(static_cast<unsigned char>(s[2]));
}

// Entry 1 comes out as Dr Rufus Stirrup, MCSP, 11 Orchard Row, postcode SE1 1AB.
SampleEntry makeEntry(int id, const Town& town, int nth) {
  // Steps through a list by seven per id, with the salt shifting the start: id 1 takes index 7 of
  // FIRST and index 10 of LAST. A list whose length is a multiple of seven would give every id the
  // same element.
  const auto pick = [id](const auto& list, int salt) {
    return std::string(list[(id * 7 + salt) % list.size()]);
  };
  SampleEntry e;
  e.id = id;
  // Every fourth is a clinic, listed by its name; every seventh has a short first name.
  if (id % 4 == 0) {
    e.addr1 = pick(CLINICS, 1);
  } else {
    e.firstname = id % 7 == 3 ? "Jo" : pick(FIRST, 0);
    e.surname = pick(LAST, 3);
    e.title = id % 2 ? "Dr" : "Ms";
    e.honours = id % 3 == 0 ? "BSc (Hons)" : "MCSP";
    e.addr1 = std::to_string(10 + id) + " " + pick(STREETS, 2);
  }
  e.description = "Treats back and neck pain with a programme of exercise and hands-on care.";
  // Only a clinic's addr1 can equal the clinic name, since the others begin with a house number.
  // So a clinic has its street here and a person has it in addr1.
  e.addr2 = e.addr1 == pick(CLINICS, 1) ? std::to_string(10 + id) + " " + pick(STREETS, 2) : "";
  e.addr3 = std::string(town.district.town == "London" ? "Central" : "");
  e.city = std::string(town.district.town);
  e.county = std::string(town.county);
  // nth + 1 must stay a single digit, or isInwardCode() would no longer recognise the last three
  // characters.
  e.postcode = std::string(town.district.code) + " " + std::to_string(nth + 1) + "AB";
  // The sum stays within 100 to 999, so there are always three digits to complete the prefix: id 1
  // gives 137, id 25 gives 125.
  std::string digits = std::to_string(100 + (id * 37) % 900);
  e.telephone = std::string(town.dialPrefix) + digits;
  if (id % 2 == 0) e.mobile = "07700 900" + digits;
  if (id % 5 == 0) e.fax = std::string(town.dialPrefix) + std::to_string(100 + id % 900);
  e.email = "reception" + std::to_string(id) + "@example.com";
  if (id % 3 != 2) e.website = "https://practice" + std::to_string(id) + ".example.org/";
  // Two positions three apart in a list of eight never coincide, so the two ids differ: entry 1
  // offers 10 and 4.
  e.specialties = {OFFERED[id % OFFERED.size()], OFFERED[(id + 3) % OFFERED.size()]};
  // The networks overlap: entry 3 is in both, entry 1 only in the first, entry 6 only in the
  // second and entry 2 in neither.
  e.kestwell = id % 2 == 1;
  e.quillmere = id % 3 == 0;
  // Spread around the district's centre, within about a mile.
  e.lat = town.district.lat + 0.004 * (nth - 1) + 0.002 * (id % 3);
  // Neighbouring ids get different offsets, from -0.012 to 0.012 degrees, so a town's three
  // entries never share one point even where their latitudes agree.
  e.lng = town.district.lng + 0.006 * ((id % 5) - 2);
  return e;
}

}  // namespace

SampleDirectory::SampleDirectory() {
  int id = 1;
  for (const Town& town : TOWNS) {
    for (int nth = 0; nth < 3; ++nth) entries_.push_back(makeEntry(id++, town, nth));
  }
}

const std::vector<District>& SampleDirectory::districts() {
  static const std::vector<District> all = [] {
    std::vector<District> list;
    for (const Town& t : TOWNS) list.push_back(t.district);
    return list;
  }();
  return all;
}

std::optional<District> SampleDirectory::districtOf(std::string_view postcode) {
  std::string code = normalised(postcode);
  // At least five characters are required so that two remain as the outward code: "N15AB" becomes
  // "N1", while "SW11" is left whole. The match below is exact, so "E14" does not fall back to
  // "E1".
  if (code.size() >= 5 && isInwardCode(std::string_view(code).substr(code.size() - 3)))
    code.resize(code.size() - 3);
  for (const District& d : districts()) {
    if (d.code == code) return d;
  }
  return std::nullopt;
}

double SampleDirectory::milesBetween(double lat1, double lng1, double lat2, double lng2) {
  constexpr double RADIUS_MILES = 3963;
  constexpr double toRad = std::numbers::pi / 180;
  const double dLat = (lat2 - lat1) * toRad;
  const double dLng = (lng2 - lng1) * toRad;
  // Haversine formula: a is the squared half-chord between the points on a unit sphere. One degree
  // of latitude gives about 69.2 miles, and a longitude difference across the 180th meridian needs
  // no special case because the sine is squared.
  const double a = std::pow(std::sin(dLat / 2), 2) +
                   std::pow(std::sin(dLng / 2), 2) * std::cos(lat1 * toRad) * std::cos(lat2 * toRad);
  return RADIUS_MILES * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

std::vector<DirectoryHit> SampleDirectory::search(const DirectoryQuery& query) const {
  std::vector<DirectoryHit> hits;
  for (const SampleEntry& e : entries_) {
    if (query.membership == "kestwell" && !e.kestwell) continue;
    if (query.membership == "quillmere" && !e.quillmere) continue;
    if (query.specialty != 0 &&
        std::find(e.specialties.begin(), e.specialties.end(), query.specialty) == e.specialties.end())
      continue;
    const double miles = milesBetween(query.lat, query.lng, e.lat, e.lng);
    // The hit points into entries_, so it must not outlive this directory. An entry exactly at the
    // range is included.
    if (miles <= query.rangeMiles) hits.push_back({&e, miles});
  }
  // Stable, so entries at equal distance keep their id order and replies repeat exactly.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const DirectoryHit& a, const DirectoryHit& b) { return a.miles < b.miles; });
  return hits;
}

}  // namespace backend
